#pragma once

namespace simmer {

template <class T>
class TypeBuilder;

// A float range authored inside components.
struct FloatRange {
    static void Describe(TypeBuilder<FloatRange>& type);

    float Min = 0;
    float Max = 0;

    // A fresh uniform draw from the run's shared random numbers at every call,
    // both ends included.
    float RandomInRange() const;
};

}  // namespace simmer
