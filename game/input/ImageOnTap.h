#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class Image;
class Sprite;

// A UI image as a tap target with a pressed look. A press made with the
// secondary mouse button alone is ignored.
class ImageOnTap : public Component {
public:
    static void Describe(TypeBuilder<ImageOnTap>& type);

    Sprite* defaultSprite = nullptr;
    Sprite* onTapSprite = nullptr;
    Event<> OnTap;

    void ShowDefault();
    void ShowOnTap();

    void OnCreate() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    Ref<Image> image;
};

}  // namespace simmer
