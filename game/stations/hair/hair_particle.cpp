#include "game/stations/hair/hair_particle.h"

#include "engine/input/input.h"
#include "engine/motion/particle_effect.h"
#include "engine/physics/collider_2d.h"

namespace salon {

void HairParticle::update() {
  auto* effect = getComponent<eng::ParticleEffect>();
  if (!effect) {
    log_.error("HairParticle: no ParticleEffect on this object", gameObject());
    return;
  }
  glm::vec3 p;
  if (!hair::pointerWorld(p, log_, gameObject())) return;
  if (eng::Input::pointerHeld()) {
    const auto* area = HAir ? HAir->getComponent<eng::Collider2D>() : nullptr;
    if (!area) log_.error("HairParticle: HAir has no 2D collider", gameObject());
    if (area && area->bounds().contains(p)) {
      transform().setPosition(p);
      effect->play();
    } else {
      effect->stop();
    }
  }
  if (eng::Input::pointerWentUp()) effect->stop();
}

}  // namespace salon
