#include "game/stations/hair/hair_station.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/support/sound_manager.h"

namespace salon::hair {

void OnceLog::error(const std::string& text, const eng::GameObject& who) {
  if (std::find(said_.begin(), said_.end(), text) != said_.end()) return;
  said_.push_back(text);
  eng::logError(text, &who);
}

bool pointerWorld(glm::vec3& out, OnceLog& log, const eng::GameObject& who) {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) {
    log.error("no main camera to see the finger through", who);
    return false;
  }
  out = camera->screenToWorldPoint(glm::vec3(eng::Input::pointerPosition(), 0.0f));
  out.z = 0.0f;
  return true;
}

void playLoop(int index, OnceLog& log, const eng::GameObject& who) {
  SoundManager* sound = SoundManager::instance;
  if (!sound) {
    log.error("no SoundManager in this scene", who);
    return;
  }
  if (index < 0 || index >= static_cast<int>(sound->LoopSound.size())) {
    log.error("SoundManager has no LoopSound " + std::to_string(index), who);
    return;
  }
  sound->PlayLoop(sound->LoopSound[static_cast<size_t>(index)]);
}

void stopLoopForCurrent(OnceLog& log, const eng::GameObject& who) {
  if (SoundManager* sound = SoundManager::instance)
    sound->StopLoopForCurrent();
  else
    log.error("no SoundManager in this scene", who);
}

float angleTo(glm::vec3 from, glm::vec3 to) {
  return std::atan2(to.y - from.y, to.x - from.x) * kDegrees;
}

}  // namespace salon::hair
