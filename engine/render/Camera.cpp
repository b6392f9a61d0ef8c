#include "engine/render/Camera.h"

#include "engine/data/TypeBuilder.h"

namespace simmer {

void Camera::Describe(TypeBuilder<Camera>& type) { type.Field("orthographicSize", &Camera::orthographicSize); }

}  // namespace simmer
