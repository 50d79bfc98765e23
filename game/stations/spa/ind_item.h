#pragma once
// An item placed as soon as it touches its target, recognised by the name of otherObject (the
// cucumber slices on the eyes, and back on the plate). Placing turns both colliders off, clears
// AllowToDrag and slides the item onto the target; then the reward plays and the face spa
// stage hears CucumberPlacing(). A stage arms it again with a new target.

#include "engine/physics/collider_2d.h"
#include "game/tools/drag_tool.h"

namespace salon {

class IndItem : public DragTool {
 public:
  static constexpr float kPlaceSeconds = 0.5f;

  /// Placement; AllowToDrag is not asked.
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace salon
