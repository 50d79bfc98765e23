#pragma once
// Shows which of a row of choices is the chosen one, so that a child can see whom she picked:
// the chosen slot's marks show (a glow round its frame, a waving arm) and every other slot is
// dimmed a little through its UiTint. Choosing another moves the mark. Before the first choice
// the scene shows no mark and nothing dimmed.

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace salon {

struct ChoiceSlot {
  eng::GameObject* slot = nullptr;      // dimmed while another is chosen (needs a UiTint)
  std::vector<eng::GameObject*> marks;  // shown only while this one is chosen
};

class ChoiceMarker : public eng::Component {
 public:
  std::vector<ChoiceSlot> choices;
  eng::Color dimmed{0.72f, 0.72f, 0.76f, 1.0f};

  /// Marks choice `temp`; an index the list does not have is logged and changes nothing.
  void Choose(int temp);
};

}  // namespace salon
