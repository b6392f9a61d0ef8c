#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeInfo.h"

namespace simmer {

class Scene;
class SceneObject;

// A scene-object tree kept outside any scene. Instantiate makes independent
// copies whose internal references point into the copy.
class Template : public Asset {
public:
    // From a template file.
    std::shared_ptr<const Json> root;
    std::string file;
    // Or built in code: fills in the copy's root object.
    std::function<void(SceneObject& root)> build;
    std::string rootName;

    static Template* FromBuilder(std::string name, std::function<void(SceneObject& root)> build);
};

// A copy of `tmpl` under `parent` (or at the root of the active scene). When the
// copy is active in the hierarchy, its creation and enable calls have run when this returns.
SceneObject* Instantiate(const Template* tmpl, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template* tmpl, SceneObject* parent, Vec2 position, float rotation = 0);

}  // namespace simmer
