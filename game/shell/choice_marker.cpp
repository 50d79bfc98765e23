#include "game/shell/choice_marker.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace salon {

void ChoiceMarker::Choose(int temp) {
  if (temp < 0 || static_cast<size_t>(temp) >= choices.size()) {
    eng::logError("ChoiceMarker: there is no choice " + std::to_string(temp), &gameObject());
    return;
  }
  for (size_t i = 0; i < choices.size(); ++i) {
    const bool chosen = i == static_cast<size_t>(temp);
    const ChoiceSlot& c = choices[i];
    if (auto* tint = c.slot ? c.slot->getComponent<eng::UiTint>() : nullptr)
      tint->color = chosen ? eng::Color(1.0f) : dimmed;
    else
      eng::logError("ChoiceMarker: choice " + std::to_string(i) + " has no slot with a UiTint",
                    &gameObject());
    for (eng::GameObject* mark : c.marks)
      if (mark) mark->SetActive(chosen);
  }
}

}  // namespace salon
