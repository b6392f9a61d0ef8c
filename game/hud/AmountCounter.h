#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Text;

// Shows how many portions are in against the number asked for ("2 / 3"),
// fed by an event that carries the new count.
class AmountCounter : public Component {
public:
    static void Describe(TypeBuilder<AmountCounter>& type);

    void OnCreate() override;
    void ShowCount(int count);

    Ref<Text> text;
    int requiredAmount = 0;
};

}  // namespace simmer
