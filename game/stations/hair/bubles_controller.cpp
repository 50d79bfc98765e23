/*
 * Hides one soap object when the held finger's world point enters its sprite bounds while Gama is
 * set; only the renderer goes off, the object stays active.
 */
#include "game/stations/hair/bubles_controller.h"

#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "game/stations/hair/hair_station.h"

namespace salon {

void BublesController::update() {
  if (!eng::Input::pointerHeld() || !Gama) return;
  glm::vec3 p;
  if (!hair::pointerWorld(p)) return;
  auto* soap =
      eng::require(getComponent<eng::SpriteRenderer>(), "BublesController: its SpriteRenderer");
  if (soap && soap->bounds().contains(p)) soap->setEnabled(false);
}

}  // namespace salon
