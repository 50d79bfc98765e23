/*
 * Stateless helpers for the station's components: the pointer as a world point, loop sounds that
 * are skipped without a SoundManager, and strand angles in degrees.
 */
#include "game/stations/hair/hair_station.h"

#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/support/sound_manager.h"

namespace salon::hair {

bool pointerWorld(glm::vec3& out) {
  const eng::Camera* camera = eng::require(eng::Camera::main(), "the main camera");
  if (!camera) return false;
  out = camera->screenToWorldPoint(glm::vec3(eng::Input::pointerPosition(), 0.0f));
  out.z = 0.0f;
  return true;
}

void playLoop(int index) {
  if (SoundManager* sound = SoundManager::get()) sound->playLoop(index);
}

void stopLoopForCurrent() {
  if (SoundManager* sound = SoundManager::get()) sound->StopLoopForCurrent();
}

float angleTo(glm::vec3 from, glm::vec3 to) {
  // From (0, 0) to (0, -2) this gives -90; the comb adds 90, so a strand hanging straight down has
  // turn 0.
  return std::atan2(to.y - from.y, to.x - from.x) * kDegrees;
}

void setTurn(eng::Transform& t, float degrees) {
  t.setEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace salon::hair
