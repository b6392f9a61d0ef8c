#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace simmer {

class Image;
class Text;

// One speech bubble: slides in, stays `delay` seconds, slides out.
class DialogueHintDisplay : public Component {
public:
    static void Describe(TypeBuilder<DialogueHintDisplay>& type);

    float delay = 3.5f;
    Ref<Image> characterPortrait;
    Ref<Text> dialogueText;

    bool Shown() const { return shown; }
    // Slides the bubble in (the argument is not used) and schedules its hiding.
    void Show(bool value);
    void Hide();

private:
    void FireTrigger(const char* trigger);
    bool shown = false;
};

}  // namespace simmer
