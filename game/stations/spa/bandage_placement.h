#pragma once
// The hairband: an object named "hairBand" placed as soon as it touches the one named
// "Orignal". The reward plays at once; the band slides onto the target, whose own picture then
// shows, the face spa stage hears HairBandPlaced(), and ReqObj (the fringe the band replaces)
// and the band itself go.

#include "engine/physics/collider_2d.h"
#include "game/tools/drag_tool.h"

namespace salon {

class BandagePlacement : public DragTool {
 public:
  static constexpr float kPlaceSeconds = 0.5f;
  static constexpr const char* kItemName = "hairBand";
  static constexpr const char* kTargetName = "Orignal";

  /// Deactivated once the band is in place.
  eng::GameObject* ReqObj = nullptr;

  /// Placement; AllowToDrag is not asked.
  void onTriggerEnter2D(eng::Collider2D& other) override;

 private:
  void placed(eng::ObjectId target);
};

}  // namespace salon
