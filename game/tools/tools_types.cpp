/*
 * Lists the fields that scene files can set on the two draggable tools and registers both types.
 * The fields are inherited from DragTool, so one added there needs an entry in both lists.
 */
#include "game/tools/tools_types.h"

#include "engine/reflect/reflect.h"
#include "game/tools/sezer_drag.h"
#include "game/tools/tool_drag.h"

namespace salon {

ENG_REFLECT(SezerDrag, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

ENG_REFLECT(ToolDrag, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

void registerToolTypes() {
  eng::registerType<ToolDrag>();
  eng::registerType<SezerDrag>();
}

}  // namespace salon
