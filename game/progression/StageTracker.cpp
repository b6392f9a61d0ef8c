/*
 * Registers the tracker as a singleton while it is enabled; its empty Describe exposes no fields
 * or methods by name.
 */
#include "game/progression/StageTracker.h"

#include "engine/data/TypeBuilder.h"
#include "game/framework/Recipe.h"
#include "game/framework/SingletonManager.h"

namespace simmer {

void StageTracker::Describe(TypeBuilder<StageTracker>&) {}

void StageTracker::OnEnable() { SingletonManager::Register<StageTracker>(this); }

void StageTracker::OnDisable() { SingletonManager::UnRegister<StageTracker>(); }

}  // namespace simmer
