#include "engine/ui/button.h"

namespace eng {

void Button::click() {
  // Copies: an action may change this button's lists, or destroy it.
  const std::vector<Action> actions = onClick;
  const auto listeners = listeners_;
  for (const Action& a : actions) a.invoke();
  for (const auto& fn : listeners) fn();
}

}  // namespace eng
