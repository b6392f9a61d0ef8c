#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace simmer {

class AudioClip;
class AudioSource;
class BoxCollider2D;
class Cookware;
class Draggable;
class UiRect;

// A lid the player drags: let go while it touches the cookware, it settles on
// the cookware's lid position and covers it until it is moved off again.
class LidHandler : public Component {
public:
    static void Describe(TypeBuilder<LidHandler>& type);

    AudioClip* lidOnSfx = nullptr;
    AudioClip* lidOffSfx = nullptr;

    Event<> OnCoverCookware;
    Event<> OnTakeOffCookware;

    bool IsCoveringCookware = false;

    // The lid was let go: it covers the cookware it touches, if any.
    void CoverCookware(Draggable* draggedObject);

    std::vector<std::string> AuthoredFaults() const;

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

private:
    void SetTakesPresses(bool value);

    Ref<UiRect> rectTransform;
    Ref<BoxCollider2D> boxCollider;
    Ref<AudioSource> audioSource;
    Ref<Draggable> draggable;
    Ref<Cookware> cookware;
    bool reportedNoLidPosition = false;
};

}  // namespace simmer
