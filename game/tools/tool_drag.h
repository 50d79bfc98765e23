#pragma once
// The general draggable tool (shower head, makeup brushes): held, it follows the finger; let go,
// it returns at once to where it was picked up. What it does to the character comes from other
// components that follow it while it is held.

#include "engine/reflect/reflect.h"
#include "game/tools/drag_tool.h"

namespace salon {

class ToolDrag : public DragTool {};

ENG_REFLECT(ToolDrag, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

}  // namespace salon
