/*
 * Swaps the sprite of the image on its own object between a resting and a pressed look as the
 * pointer goes down and up. OnTap is raised on the press, not on the release, and ShowOnTap raises
 * it for direct callers too.
 */
#include "game/input/ImageOnTap.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace simmer {

namespace {
constexpr int kPrimary = 0;
constexpr int kSecondary = 1;
}  // namespace

void ImageOnTap::Describe(TypeBuilder<ImageOnTap>& type) {
    type.Field("defaultSprite", &ImageOnTap::defaultSprite)
        .Field("onTapSprite", &ImageOnTap::onTapSprite)
        .Field("OnTap", &ImageOnTap::OnTap)
        .Method("ShowDefault", &ImageOnTap::ShowDefault)
        .Method("ShowOnTap", &ImageOnTap::ShowOnTap);
}

void ImageOnTap::OnCreate() {
    image = GetComponent<Image>();
    ShowDefault();
}

void ImageOnTap::ShowDefault() {
    if (Image* i = image.Get()) i->sprite = defaultSprite;
}

void ImageOnTap::ShowOnTap() {
    if (Image* i = image.Get()) i->sprite = onTapSprite;
    OnTap.Invoke();
}

void ImageOnTap::OnPointerDown(const PointerEvent&) {
    // A touch counts as the primary button.
    if (Input::MouseHeld(kSecondary) && !Input::MouseHeld(kPrimary)) return;
    ShowOnTap();
}

void ImageOnTap::OnPointerUp(const PointerEvent&) {
    // On the frame of the release the button is no longer held, so this asks what was released. If
    // both buttons come up together the resting look still returns.
    if (Input::MouseReleased(kSecondary) && !Input::MouseReleased(kPrimary)) return;
    ShowDefault();
}

}  // namespace simmer
