#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace simmer {

class Animator;
class Image;
class Objective;
class Sprite;
class Text;

// One item of the objective list: its title and instruction, and the result
// mark shown when its objective ends.
class ObjectiveItemUI : public Component {
public:
    static void Describe(TypeBuilder<ObjectiveItemUI>& type);

    Ref<Text> titleText;
    Ref<Text> instructionText;
    Ref<Image> checkMarkImage;
    Ref<Image> checkMarkBgImage;
    Sprite* checkMark = nullptr;
    Sprite* crossMark = nullptr;
    Color successColor{0.36f, 0.68f, 0.33f, 1};
    Color failColor{0.84f, 0.29f, 0.25f, 1};

    Objective* CorrespondingObjective() const;
    void SetCorrespondingObjective(Objective* objective);

    void SetData(const std::string& title, const std::string& instruction);
    void SetCheckmark(bool successful);
    // On: Display; off: the Hide routine.
    void Show(bool display);
    void Display();
    Routine Hide();

    void OnCreate() override;

private:
    Ref<Objective> correspondingObjective;
    Ref<Animator> animator;
};

}  // namespace simmer
