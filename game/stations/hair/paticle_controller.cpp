#include "game/stations/hair/paticle_controller.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/motion/particle_effect.h"

namespace salon {

void PaticleController::update() {
  auto* effect = getComponent<eng::ParticleEffect>();
  if (!effect) {
    log_.error("PaticleController: no ParticleEffect on this object", gameObject());
    return;
  }
  if (!hair::pointerWorld(location, log_, gameObject())) return;
  if (eng::Input::pointerWentDown()) effect->play();
  if (eng::Input::pointerHeld()) {
    transform().setPosition(location);
    const float theta = std::atan2(location.y, location.x) * hair::kDegrees;
    transform().setEulerAngles({theta, theta, 0.0f});
  }
  if (eng::Input::pointerWentUp()) effect->stop();
}

}  // namespace salon
