/*
 * Pins the dragged tool to one line and clamps x: 5 becomes 4.14.
 */
#include "game/tools/sezer_drag.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace salon {

void SezerDrag::follow(glm::vec3 point) {
  transform().setPosition({std::clamp(point.x, kMinX, kMaxX), kLineY, point.z});
}

}  // namespace salon
