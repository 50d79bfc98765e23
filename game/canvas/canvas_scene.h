#pragma once
// Where a pointer lands on the canvas and whether the UI has it: the two questions the
// paint-mask canvas asks the scene every frame. The base class answers them with the engine
// (mesh ray casts, the UI event system); tests answer them exactly, in memory.

#include <cstdint>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace salon {

class CanvasScene {
 public:
  virtual ~CanvasScene() = default;

  /// Nearest mesh collider hit on `layerMask` along `ray`, unlimited distance.
  virtual bool raycast(const eng::Ray& ray, std::uint32_t layerMask, eng::RaycastHit& hit);
  /// The scene has its UI event system (the object named "EventSystem").
  virtual bool hasEventSystem() const;
  /// The pointer (-1) or finger `pointerId` is over a control.
  virtual bool overUi(int pointerId) const;
  /// A control is currently selected.
  virtual bool uiSelected() const;
};

}  // namespace salon
