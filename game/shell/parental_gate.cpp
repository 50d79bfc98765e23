#include "game/shell/parental_gate.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/shell/main_menu.h"
#include "game/shell/scene_refs.h"

namespace salon {

void ParentalGate::Open() {
  held_ = 0.0f;
  setFill(0.0f);
  shell::setActive(gate, true, "gate");
  if (open_) return;
  open_ = true;
  if (!menu) return;
  menuCheck_ = menu->check;
  menu->check = false;
}

void ParentalGate::Close() {
  held_ = 0.0f;
  setFill(0.0f);
  shell::setActive(gate, false, "gate");
  if (!open_) return;
  open_ = false;
  if (menu) menu->check = menuCheck_;
}

void ParentalGate::update() {
  if (!gate || !gate->activeInHierarchy()) return;
  if (!holdButton || !holdButton->pressed()) {
    held_ = 0.0f;
    setFill(0.0f);
    return;
  }
  held_ += eng::Time::deltaTime();
  setFill(holdSeconds > 0.0f ? std::min(held_ / holdSeconds, 1.0f) : 1.0f);
  if (held_ < holdSeconds) return;
  Close();
  if (menu)
    menu->rate_us();
  else
    eng::logError("ParentalGate: menu is not set", &gameObject());
}

void ParentalGate::setFill(float amount) {
  if (fill) fill->fillAmount = amount;
}

}  // namespace salon
