#pragma once
// A tool that slides along one horizontal line, world y -1.8, x kept within -2.42 .. 4.14; its
// animation runs while it is held instead of while it rests.

#include "game/tools/drag_tool.h"

namespace salon {

class SezerDrag : public DragTool {
 public:
  static constexpr float kMinX = -2.42f;
  static constexpr float kMaxX = 4.14f;
  static constexpr float kLineY = -1.8f;

 protected:
  bool animatesWhileHeld() const override { return true; }
  void follow(glm::vec3 point) override;
};

}  // namespace salon
