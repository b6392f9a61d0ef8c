#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Image;
class Objective;
class Sprite;
class Text;
class Toggle;

// A simple objective item: a toggle showing a check or a cross. Driven from authored data only.
class ObjectiveItemDisplay : public Component {
public:
    static void Describe(TypeBuilder<ObjectiveItemDisplay>& type);

    Ref<Text> objectiveDescriptionText;
    Ref<Toggle> toggle;
    Ref<Image> toggleCheckmark;
    Sprite* check = nullptr;
    Sprite* cross = nullptr;

    Objective* CorrespondingObjective() const;
    void SetCorrespondingObjective(Objective* objective);

    void SetDescriptionText(const std::string& text);
    void SetToggleCheckbox(bool successful);

private:
    Ref<Objective> correspondingObjective;
};

}  // namespace simmer
