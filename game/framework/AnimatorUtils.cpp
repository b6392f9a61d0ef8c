/*
 * Answers animator queries for polling waits; a null animator gives false from both, so a loop
 * waiting for true would not end.
 */
#include "game/framework/AnimatorUtils.h"

#include "engine/animation/Animator.h"

namespace simmer {

bool AnimatorUtils::IsInState(const Animator* animator, const std::string& state, int layer) {
    return animator && animator->IsInState(state, layer);
}

bool AnimatorUtils::IsDonePlaying(const Animator* animator, const std::string&, int layer, float percentage) {
    return animator && animator->NormalizedTime(layer) >= percentage;
}

}  // namespace simmer
