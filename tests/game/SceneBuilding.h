#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestRun.h"

namespace simmer::testing {

// Builds a scene the way a load does: every object first, then the calls.
inline Scene& LoadBuiltScene(TestRun& run, const std::string& name, std::function<void(Scene&)> build) {
    SceneManager::RegisterScene(name, std::move(build));
    return run.engine().LoadSceneNow(name);
}

}  // namespace simmer::testing
