#pragma once
// A particle effect under the finger anywhere: it starts at the press, follows the held finger
// tilted towards it as seen from the world's origin, and stops at the release.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace salon {

class PaticleController : public eng::Component {
 public:
  void update() override;

 private:
  glm::vec3 location{0.0f};  // the finger's world point this frame, z 0
};

}  // namespace salon
