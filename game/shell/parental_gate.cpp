/*
 * Measures an unbroken hold in frame time and runs the guarded actions when it is long enough.
 * Open and Close bracket the menu's check flag through open_ and menuCheck_, and update calls
 * Close itself on completion.
 */
#include "game/shell/parental_gate.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/shell/main_menu.h"

namespace salon {

void ParentalGate::Open() {
  held_ = 0.0f;
  setFill(0.0f);
  gate->SetActive(true);
  // Opening again restarts the hold but must not save check a second time, or the false set below
  // would replace the remembered value.
  if (open_) return;
  open_ = true;
  if (!menu) return;
  menuCheck_ = menu->check;
  menu->check = false;
}

void ParentalGate::Close() {
  held_ = 0.0f;
  setFill(0.0f);
  gate->SetActive(false);
  if (!open_) return;
  open_ = false;
  if (menu) menu->check = menuCheck_;
}

void ParentalGate::update() {
  if (!gate->activeInHierarchy()) return;
  if (!holdButton->pressed()) {
    held_ = 0.0f;
    setFill(0.0f);
    return;
  }
  held_ += eng::Time::deltaTime();
  // With holdSeconds at 3, a held_ of 1.5 gives 0.5; zero or less skips the division and shows a
  // full bar.
  setFill(holdSeconds > 0.0f ? std::min(held_ / holdSeconds, 1.0f) : 1.0f);
  if (held_ < holdSeconds) return;
  Close();
  if (menu) menu->rate_us();
  for (const eng::Action& action : onPassed) action.invoke();
  if (!menu && onPassed.empty())
    eng::logError("ParentalGate: neither menu nor onPassed is set", &gameObject());
}

void ParentalGate::setFill(float amount) {
  fill->fillAmount = amount;
}

}  // namespace salon
