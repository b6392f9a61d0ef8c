#pragma once

#include "engine/core/Component.h"

namespace simmer {

// A spot in the queue, where one arriving customer stands.
class Line : public Component {
public:
    static void Describe(TypeBuilder<Line>& type);

    int Index = 0;

    bool IsAvailable() const { return isAvailable; }
    void SetAvailable(bool value) { isAvailable = value; }

private:
    bool isAvailable = true;
};

}  // namespace simmer
