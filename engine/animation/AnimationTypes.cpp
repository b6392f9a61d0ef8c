/*
 * Registers the animator and controller types, then the asset kind whose loader turns a JSON
 * object into an AnimationController. The loader has two routes, direct fields or a merged copy,
 * and both end in the same described-field read, so the rest of the engine sees no difference
 * between them.
 */
#include "engine/animation/AnimationTypes.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ControllerCopy.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeRegistry.h"

namespace simmer {
namespace {

// A controller file is the described fields of one AnimationController, with no "type", or a
// copy of another controller with overrides (ControllerCopy.h).
Asset* LoadController(AssetSource& source) {
    if (!source.Content().is_object()) {
        source.Context().Error("", "expected an animation controller object, found " + DescribeJson(source.Content()));
        return nullptr;
    }
    // A copy is read from its merged JSON with the context made along with it, not the source's
    // own. The controller is created only after the merge succeeds, so a failed merge keeps
    // nothing.
    if (IsControllerCopy(source.Content())) {
        ControllerCopy copy;
        if (!MakeControllerCopy(source.Content(), source.FileName(), source.Name(), copy)) return nullptr;
        AnimationController* controller = source.Keep(std::make_unique<AnimationController>());
        detail::ReadFields(controller, TypeOf<AnimationController>(), copy.merged, *copy.context, "");
        return controller;
    }
    AnimationController* controller = source.Keep(std::make_unique<AnimationController>());
    detail::ReadFields(controller, TypeOf<AnimationController>(), source.Content(), source.Context(), "");
    return controller;
}

}  // namespace

void RegisterAnimationTypes() {
    TypeRegistry::Register<AnimationController>();
    TypeRegistry::Register<Animator>();
    AssetDatabase::RegisterKind(
        "controller", {.suffixes = {".controller.json"}, .folder = "", .readsJson = true, .load = LoadController});
}

}  // namespace simmer
