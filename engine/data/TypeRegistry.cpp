#include "engine/data/TypeRegistry.h"

#include <map>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace simmer {
namespace {
struct Registry {
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::map<std::type_index, const TypeInfo*> byType;
    std::map<int, std::string> layers;  // the names the game gives its layers; objects start on layer 0
};
RunLocal<Registry> registry;
}  // namespace

void TypeRegistry::Add(const TypeInfo& info) {
    auto& r = *registry;
    auto it = r.byName.find(info.name);
    if (it != r.byName.end()) {
        if (it->second != &info) {
            Log::Error("Two classes are described under the name '{0}': {1} and {2}", info.name, it->second->fullName,
                       info.fullName);
        }
        return;
    }
    r.byName.emplace(info.name, &info);
    r.byType.emplace(info.type, &info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = *registry;
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = *registry;
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

void TypeRegistry::DefineLayer(int index, std::string name) { registry->layers[index] = std::move(name); }

int TypeRegistry::LayerByName(std::string_view name) {
    for (const auto& [index, layerName] : registry->layers) {
        if (layerName == name) return index;
    }
    return -1;
}

std::string TypeRegistry::LayerName(int index) {
    auto it = registry->layers.find(index);
    return it == registry->layers.end() ? std::string() : it->second;
}

void SceneObject::Describe(TypeBuilder<SceneObject>& type) {
    type.Field("active", &SceneObject::ActiveSelf, &SceneObject::SetActive).Method("SetActive", &SceneObject::SetActive);
}

void Transform::Describe(TypeBuilder<Transform>& type) {
    type.Field("position", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Field("rotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Field("scale", &Transform::LocalScale, &Transform::SetLocalScale);
}

void RegisterEngineTypes() {
    TypeRegistry::Register<SceneObject>();
    TypeRegistry::Register<Transform>();
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<SpriteRenderer>();
    TypeRegistry::Register<LineRenderer>();
    TypeRegistry::Register<ParticleEffect>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<UiRect>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<Graphic>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Selectable>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Toggle>();
    TypeRegistry::Register<Slider>();
    TypeRegistry::Register<LayoutElement>();
    TypeRegistry::Register<LayoutGroup>();
    TypeRegistry::Register<VerticalLayoutGroup>();
    TypeRegistry::Register<HorizontalLayoutGroup>();
    TypeRegistry::Register<AnimationController>();
    TypeRegistry::Register<Animator>();
    TypeRegistry::Register<Collider2D>();
    TypeRegistry::Register<BoxCollider2D>();
    TypeRegistry::Register<PolygonCollider2D>();
    TypeRegistry::Register<CircleCollider2D>();
    TypeRegistry::Register<Body2D>();
}

}  // namespace simmer
