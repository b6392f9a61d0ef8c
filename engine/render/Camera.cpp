#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"

namespace simmer {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("viewHalfHeight", &Camera::viewHalfHeight).Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Primary() {
    for (std::size_t s = 0; s < SceneManager::SceneCount(); ++s) {
        Scene* scene = SceneManager::GetSceneAt(s);
        for (std::size_t r = 0; r < scene->RootCount(); ++r) {
            for (Camera* camera : scene->GetRoot(r)->GetComponentsInChildren<Camera>()) {
                if (camera->IsLive()) return camera;
            }
        }
    }
    return nullptr;
}

float Camera::PixelsPerUnit() const {
    return viewHalfHeight > 0 ? static_cast<float>(Screen::Height()) / (2 * viewHalfHeight) : 1.0f;
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const {
    const Vec2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
    return GetTransform().Position() + (screenPoint - centre) / PixelsPerUnit();
}

Vec2 Camera::WorldToScreen(Vec2 worldPoint) const {
    const Vec2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
    return centre + (worldPoint - GetTransform().Position()) * PixelsPerUnit();
}

Vec3 Camera::ScreenToWorld(Vec3 screenPoint) const {
    Vec2 p = ScreenToWorld(Vec2{screenPoint.x, screenPoint.y});
    return {p.x, p.y, kDepth + screenPoint.z};
}

Vec3 Camera::WorldToScreen(Vec3 worldPoint) const {
    Vec2 p = WorldToScreen(Vec2{worldPoint.x, worldPoint.y});
    return {p.x, p.y, worldPoint.z - kDepth};
}

Camera::Ray Camera::RayThrough(Vec2 screenPoint) const {
    Vec2 p = ScreenToWorld(screenPoint);
    return {{p.x, p.y, kDepth}, {0, 0, 1}};
}

}  // namespace simmer
