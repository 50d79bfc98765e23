#pragma once
// An orthographic camera. Screen coordinates are pixels with the origin at the bottom-left
// corner of the screen and y up; a screen point's z is the depth in world units in front of
// the camera. The camera looks along its local +z axis (a camera at z = -10 sees z = 0).

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace eng {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
 public:
  /// Half the visible height in world units.
  float orthographicSize = 5.0f;
  /// The colour the frame is cleared to, 0..1.
  glm::vec4 backgroundColor{0.98f, 0.9f, 0.95f, 1.0f};
  /// Only one camera should be main; main() prefers the first active one that is.
  bool isMain = true;

  /// The scene's main camera, or none.
  static Camera* main();

  float aspect() const;
  glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 worldToScreenPoint(glm::vec3 world) const;
  /// The ray through a screen point, starting on the camera's plane.
  Ray screenPointToRay(glm::vec2 screen) const;
  /// World to clip space (x and y in -1..1 across the screen).
  glm::mat4 viewProjection() const;
};

}  // namespace eng
