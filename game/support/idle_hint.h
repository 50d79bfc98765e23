#pragma once
// Shows the hint for the child's next action again once she has waited. The steps are in order
// of what comes first; the one that applies is the first whose `When` she can act on now: active,
// on screen, and, where it has them, a button that can be pressed and a 2D collider that is
// enabled. After `Seconds` without a finger on the screen and without a change of step, that
// step's hint is shown (a hint of the world, not under `When`, is put on `When`, `Offset` away,
// and kept there while she waits). A step with a `Done` is over for good once that object has
// been active: the tool she has tried is not pointed at again. A hint this component showed
// hides again when the step changes; hints the scene shows or hides itself are left to it.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"

namespace salon {

struct HintStep {
  eng::GameObject* Hint = nullptr;
  eng::GameObject* When = nullptr;
  glm::vec3 Offset{0.0f};
  eng::GameObject* Done = nullptr;  // optional
};

class IdleHint : public eng::Component {
 public:
  float Seconds = 5.0f;
  std::vector<HintStep> Steps;

  void update() override;

  /// Whether the child can act on `target` now (the test a step's `When` passes).
  static bool canActOn(const eng::GameObject& target);

 private:
  int current();

  int step_ = -1;                     // the step that applied last frame, -1 for none
  float waited_ = 0.0f;               // since the last touch or change of step
  eng::GameObject* shown_ = nullptr;  // the hint this component turned on
  std::vector<bool> over_;            // by step: its Done has been active
};

}  // namespace salon
