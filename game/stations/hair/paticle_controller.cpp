/*
 * Ties a particle effect to the pointer: play at the press, place and tilt while held, stop at the
 * release.
 */
#include "game/stations/hair/paticle_controller.h"

#include <cmath>

#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/motion/particle_effect.h"
#include "game/stations/hair/hair_station.h"

namespace salon {

void PaticleController::update() {
  auto* effect =
      eng::require(getComponent<eng::ParticleEffect>(), "PaticleController: its ParticleEffect");
  if (!effect || !hair::pointerWorld(location)) return;
  if (eng::Input::pointerWentDown()) effect->play();
  if (eng::Input::pointerHeld()) {
    transform().setPosition(location);
    // A finger at (2, 2) gives 45 degrees, used for both the x and the y tilt while z stays 0.
    const float theta = std::atan2(location.y, location.x) * hair::kDegrees;
    transform().setEulerAngles({theta, theta, 0.0f});
  }
  if (eng::Input::pointerWentUp()) effect->stop();
}

}  // namespace salon
