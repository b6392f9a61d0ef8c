/*
 * Makes live copies of templates in a scene. Instantiate fills the root through the template's
 * build function or has ContentLoader build it from JSON, then sets its active state. The overload
 * with a position adds the placement afterwards.
 */
#include "engine/data/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentLoader.h"

namespace simmer {

Template* Template::FromBuilder(std::string name, std::function<void(SceneObject& root)> build) {
    // Create must come before the move below, which leaves name unspecified.
    Template* tmpl = Assets::Create<Template>(name);
    tmpl->rootName = std::move(name);
    tmpl->build = std::move(build);
    return tmpl;
}

SceneObject* Instantiate(const Template* tmpl, SceneObject* parent) {
    if (!tmpl) {
        Log::Error("Instantiate: no template given");
        return nullptr;
    }
    // A parent decides the scene, even when another scene is active.
    Scene* scene = parent ? &parent->GetScene() : SceneManager::GetActiveScene();
    if (!scene) {
        Log::Error("Instantiate: there is no scene to place '{0}' in", tmpl->Name());
        return nullptr;
    }
    SceneObject* root = nullptr;
    bool active = true;
    if (tmpl->build) {
        root = scene->CreateObject(tmpl->rootName.empty() ? tmpl->Name() : tmpl->rootName, parent);
        root->SetActive(false);  // no calls until the whole copy exists
        tmpl->build(*root);
    } else {
        root = ContentLoader::BuildTemplate(*tmpl, *scene, parent);
        if (!root) return nullptr;
        auto it = tmpl->root->find("active");
        // Only an authored false keeps the copy inactive; a missing or non-boolean "active" counts
        // as true.
        active = it == tmpl->root->end() || !it->is_boolean() || it->get<bool>();
    }
    root->SetActive(active);
    return root;
}

SceneObject* Instantiate(const Template* tmpl, SceneObject* parent, Vec2 position, float rotation) {
    SceneObject* root = Instantiate(tmpl, parent);
    if (root) {
        root->transform.SetPosition(position);
        root->transform.SetRotation(rotation);
    }
    return root;
}

}  // namespace simmer
