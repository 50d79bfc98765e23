#include "game/support/star_particle.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace salon {

void StarParticle::onCreate() {
  effect_ = getComponent<eng::ParticleEffect>();
  if (!effect_) eng::logError("StarParticle: no ParticleEffect on this object", &gameObject());
}

void StarParticle::update() {
  eng::Camera* camera = eng::Camera::main();
  if (!effect_ || !camera) return;
  const glm::vec3 finger =
      camera->screenToWorldPoint(glm::vec3(eng::Input::pointerPosition(), 0.0f));
  if (eng::Input::pointerHeld()) {
    if (!effect_->isPlaying()) effect_->play();
    transform().setPosition({finger.x, finger.y, 0.0f});
  }
  if (eng::Input::pointerWentUp()) effect_->stop();
}

}  // namespace salon
