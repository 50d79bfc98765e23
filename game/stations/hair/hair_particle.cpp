/*
 * Moves a particle effect to the held finger and plays it inside the bounds of HAir's collider,
 * stopping it outside them.
 */
#include "game/stations/hair/hair_particle.h"

#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/motion/particle_effect.h"
#include "engine/physics/collider_2d.h"
#include "game/stations/hair/hair_station.h"

namespace salon {

void HairParticle::update() {
  auto* effect =
      eng::require(getComponent<eng::ParticleEffect>(), "HairParticle: its ParticleEffect");
  glm::vec3 p;
  if (!effect || !hair::pointerWorld(p)) return;
  if (eng::Input::pointerHeld()) {
    if (HAir->getComponent<eng::Collider2D>()->bounds().contains(p)) {
      transform().setPosition(p);
      effect->play();
    } else {
      effect->stop();
    }
  }
  // Tested apart from the held branch, so lifting the finger over the hair stops the effect too.
  if (eng::Input::pointerWentUp()) effect->stop();
}

}  // namespace salon
