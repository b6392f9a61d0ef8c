#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/framework/EventAndResponse.h"

namespace simmer {

class GameEvent;

// Runs the responses authored for the channels it lists. Registered with
// those channels exactly while it is enabled: channels outlive scenes.
class EventListener : public Component {
public:
    static void Describe(TypeBuilder<EventListener>& type);

    std::vector<EventAndResponse> eventAndResponses;

    void OnEnable() override;
    void OnDisable() override;

    // Fires every entry for this channel, the later entries first.
    void OnEventRaised(GameEvent* passedEvent);
};

}  // namespace simmer
