/*
 * Sets every slot anew at each choice, so the previous choice need not be remembered.
 */
#include "game/shell/choice_marker.h"

#include "engine/core/guard.h"
#include "engine/ui/canvas.h"

namespace salon {

void ChoiceMarker::Choose(int temp) {
  const ChoiceSlot* chosen = eng::at(choices, temp, "ChoiceMarker: choices");
  if (!chosen) return;
  for (const ChoiceSlot& c : choices) {
    // Slots are compared by address, so just one is chosen; white takes its dimming away.
    c.slot->getComponent<eng::UiTint>()->color = &c == chosen ? eng::Color(1.0f) : dimmed;
    for (eng::GameObject* mark : c.marks) mark->SetActive(&c == chosen);
  }
}

}  // namespace salon
