/*
 * Turns the release of the back key into a click on this object's own button, if that is usable.
 */
#include "game/shell/back_key_press.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace salon {

void BackKeyPress::update() {
  if (!eng::Input::backWentUp()) return;
  if (auto* button = getComponent<eng::Button>(); button && button->usable()) button->click();
}

}  // namespace salon
