/*
 * Stops a pot's steam effect once the kitchen's stove is off.
 */
#include "game/kitchen/PotSteam.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleEffect.h"
#include "game/framework/SingletonManager.h"
#include "game/kitchen/StoveController.h"
#include "game/objectives/Kitchen.h"

namespace simmer {

void PotSteam::Describe(TypeBuilder<PotSteam>&) {}

void PotSteam::Start() {
    effect = GetComponent<ParticleEffect>();
    // Looked up once, so equipment assigned to the kitchen after Start is not noticed.
    const Kitchen* kitchen = SingletonManager::GetInstance<Kitchen>();
    const SceneObject* equipment = kitchen ? kitchen->Equipment.Get() : nullptr;
    // A kitchen without a stove leaves the steam as it is played.
    if (equipment) stove = equipment->GetComponentInChildren<StoveController>();
}

// Checked every frame instead of on a heat change, so steam started while the stove is already off
// is stopped too.
void PotSteam::Update() {
    const StoveController* heat = stove.Get();
    ParticleEffect* steam = effect.Get();
    if (heat && steam && steam->IsPlaying() && heat->CurrentHeatSetting == HeatSetting::Off) steam->Stop();
}

}  // namespace simmer
