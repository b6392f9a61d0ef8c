#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeRegistry.h"

namespace simmer {
namespace {

Asset* LoadController(AssetSource& source) {
    AnimationController* controller = source.Keep(std::make_unique<AnimationController>());
    controller->Read(source.Content(), source.Context());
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
