#pragma once
// Where the pointer ray meets the canvas. The engine's mesh ray cast by default; tests put in an
// exact one, since texture coordinates interpolated over triangles are a hair off whole pixels.

#include <cstdint>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace salon {

class CanvasRaycaster {
 public:
  virtual ~CanvasRaycaster() = default;
  /// Nearest mesh collider hit on `layerMask` along `ray`, unlimited distance.
  virtual bool raycast(const eng::Ray& ray, std::uint32_t layerMask, eng::RaycastHit& hit) {
    return eng::Physics::raycast(ray, hit, layerMask);
  }
};

}  // namespace salon
