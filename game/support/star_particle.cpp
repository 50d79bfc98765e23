/*
 * Moves its own object to the pointer while it is held, and starts or stops the effect beside it
 * to match.
 */
#include "game/support/star_particle.h"

#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace salon {

void StarParticle::onCreate() {
  // Asked for once here; without an effect, update returns early instead of reporting it in each
  // frame.
  effect_ = eng::require(getComponent<eng::ParticleEffect>(), "StarParticle: its ParticleEffect");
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
  // The position is not touched on release, so the last particles stay where the finger was last
  // held.
  if (eng::Input::pointerWentUp()) effect_->stop();
}

}  // namespace salon
