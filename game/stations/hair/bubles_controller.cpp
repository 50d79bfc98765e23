#include "game/stations/hair/bubles_controller.h"

#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"

namespace salon {

void BublesController::update() {
  if (!eng::Input::pointerHeld() || !Gama) return;
  glm::vec3 p;
  if (!hair::pointerWorld(p, log_, gameObject())) return;
  auto* soap = getComponent<eng::SpriteRenderer>();
  if (!soap) {
    log_.error("BublesController: no SpriteRenderer to wipe", gameObject());
    return;
  }
  if (soap->bounds().contains(p)) soap->setEnabled(false);
}

}  // namespace salon
