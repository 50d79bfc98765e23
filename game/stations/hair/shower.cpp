/*
 * Steers the shower from the pointer's world position each frame; start() has to store Pos first,
 * because the release tween ends there.
 */
#include "game/stations/hair/shower.h"

#include "engine/input/input.h"
#include "game/stations/hair/hair_station.h"

namespace salon {

void Shower::start() {
  Pos = transform().position();
}

void Shower::update() {
  glm::vec3 p;
  if (!hair::pointerWorld(p)) return;
  if (AllowShower && p.y > hair::kFloor && eng::Input::pointerHeld()) {
    // A glide still running would pull the shower away from the finger.
    if (home_) home_->kill();
    transform().setPosition({p.x, p.y, 0.0f});
    if (!ShowerP->isPlaying()) ShowerP->play();
  }
  if (eng::Input::pointerWentUp()) {
    ShowerP->stop();
    home_ = eng::Tween::move(gameObject(), Pos, kHomeSeconds);
  }
}

}  // namespace salon
