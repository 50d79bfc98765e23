#include "game/stations/hair/shower.h"

#include "engine/input/input.h"
#include "engine/motion/tween.h"

void Shower::start() {
  Pos = transform().position();
}

void Shower::update() {
  glm::vec3 p;
  if (!hair::pointerWorld(p, log_, gameObject())) return;
  if (!ShowerP) log_.error("Shower: no ShowerP spray", gameObject());
  if (AllowShower && p.y > hair::kFloor && eng::Input::pointerHeld()) {
    transform().setPosition({p.x, p.y, 0.0f});
    if (ShowerP && !ShowerP->isPlaying()) ShowerP->play();
  }
  if (eng::Input::pointerWentUp()) {
    if (ShowerP) ShowerP->stop();
    eng::Tween::move(gameObject(), Pos, kHomeSeconds);
  }
}
