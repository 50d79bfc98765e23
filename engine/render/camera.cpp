/*
 * Finds the active camera and converts between pixels, world space and clip space. The conversions
 * share one set of half extents, orthographicSize upwards and that times aspect() sideways, so a
 * change to one must be made in the others. They use the transform's position and rotation but not
 * its scale.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"

namespace eng {

Camera* Camera::main() {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return nullptr;
  Camera* fallback = nullptr;
  for (GameObject* o : rt->objects()) {
    if (o->pendingDestroy()) continue;
    for (auto& c : o->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isActiveAndEnabled()) {
        // The first main camera ends the search; otherwise the first active one found is returned.
        if (cam->isMain) return cam;
        if (!fallback) fallback = cam;
      }
  }
  return fallback;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  // On an 800 pixel wide screen, x = 400 gives 0 and x = 800 gives halfW.
  const float ox = (screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f) * halfW;
  const float oy = (screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f) * halfH;
  const Transform& t = transform();
  const glm::quat r = t.rotation();
  return t.position() + r * glm::vec3(ox, oy, screen.z);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
  const Transform& t = transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  return {(local.x / halfW + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
          (local.y / halfH + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
  // With no perspective, rays from all pixels are parallel and differ just in origin.
  return Ray{screenToWorldPoint(glm::vec3(screen, 0.0f)),
             transform().rotation() * glm::vec3(0, 0, 1)};
}

glm::mat4 Camera::viewProjection() const {
  const Transform& t = transform();
  const glm::mat4 view =
      glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  glm::mat4 proj(1.0f);
  proj[0][0] = 1.0f / halfW;
  proj[1][1] = 1.0f / halfH;
  // Depth 0..1000 in front of the camera maps to 0..1, so 500 gives 0.5.
  proj[2][2] = 1.0f / 1000.0f;
  return proj * view;
}

}  // namespace eng
