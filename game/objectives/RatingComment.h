#pragma once

#include <string>

namespace simmer {

template <class T>
class TypeBuilder;

// What the step's rating says of a task: one line if it went well, one if not.
struct RatingComment {
    static void Describe(TypeBuilder<RatingComment>& type);

    std::string SuccessText;
    std::string FailText;
};

}  // namespace simmer
