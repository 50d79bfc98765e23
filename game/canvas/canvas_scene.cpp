/*
 * Answers the canvas's questions about the scene: ray casts go to the engine's physics, and the
 * event system is looked up by name on each call.
 */
#include "game/canvas/canvas_scene.h"

#include "engine/core/runtime.h"

namespace salon {

bool CanvasScene::raycast(const eng::Ray& ray, std::uint32_t layerMask, eng::RaycastHit& hit) {
  return eng::Physics::raycast(ray, hit, layerMask);
}

bool CanvasScene::hasEventSystem() const {
  return eng::Runtime::current().find("EventSystem") != nullptr;
}

bool CanvasScene::overUi(int /*pointerId*/) const {
  return false;
}

bool CanvasScene::uiSelected() const {
  return false;
}

}  // namespace salon
