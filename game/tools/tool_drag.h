#pragma once
// The general draggable tool (shower head, makeup brushes): held, it follows the finger; let go,
// it returns at once to where it was picked up. What it does to the character comes from other
// components that follow it while it is held.

#include "game/tools/drag_tool.h"

namespace salon {

class ToolDrag : public DragTool {};

}  // namespace salon
