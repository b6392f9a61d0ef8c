#include "game/worldmap/CameraFollow.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace simmer {

void CameraFollow::Describe(TypeBuilder<CameraFollow>& type) {
    type.Field("player", &CameraFollow::player)
        .Field("minX", &CameraFollow::minX)
        .Field("maxX", &CameraFollow::maxX)
        .Faults(&CameraFollow::AuthoredFaults);
}

std::vector<std::string> CameraFollow::AuthoredFaults() const {
    std::vector<std::string> faults;
    if (!player) faults.emplace_back("No player to follow");
    if (minX > maxX) faults.push_back(Log::Format("minX {0} lies beyond maxX {1}", minX, maxX));
    return faults;
}

void CameraFollow::Start() {
    if (const SceneObject* target = player.Get()) offset = GetTransform().Position() - target->transform.Position();
}

// After every frame, once the player has moved. The camera stays level with the
// street (y 0); it always looks from the same depth in front of the world.
void CameraFollow::AfterUpdate() {
    const SceneObject* target = player.Get();
    if (!target) return;
    const float x = target->transform.Position().x + offset.x;
    GetTransform().SetPosition({math::Clamp(x, minX, maxX), 0});
}

}  // namespace simmer
