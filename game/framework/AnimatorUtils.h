#pragma once

#include <string>

namespace simmer {

class Animator;

// The waits that routines build on: which state an animator is in, and how far it has played.
class AnimatorUtils {
public:
    // Whether the current state on `layer` is named `state`.
    static bool IsInState(const Animator* animator, const std::string& state, int layer = 0);
    // Whether the current state on `layer` has played `percentage` of its length
    // (1 = once through). The state's name is not compared.
    static bool IsDonePlaying(const Animator* animator, const std::string& state, int layer = 0,
                              float percentage = 1);
};

}  // namespace simmer
