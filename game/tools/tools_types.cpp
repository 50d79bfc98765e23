#include "game/tools/tools_types.h"

#include "engine/reflect/reflect.h"
#include "game/tools/bandage_placement.h"
#include "game/tools/ind_item.h"
#include "game/tools/sezer_drag.h"
#include "game/tools/tool_drag.h"

namespace salon {

ENG_REFLECT(BandagePlacement, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(ReqObj), ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

ENG_REFLECT(IndItem, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

ENG_REFLECT(SezerDrag, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

ENG_REFLECT(ToolDrag, ENG_FIELD(pos), ENG_FIELD(OffSet), ENG_FIELD(screenPoint),
            ENG_FIELD(AllowToDrag), ENG_FIELD(otherObject), ENG_FIELD(Indication),
            ENG_FIELD(REqPArticle), ENG_FIELD(ToolSound))

void registerToolTypes() {
  eng::registerType<ToolDrag>();
  eng::registerType<SezerDrag>();
  eng::registerType<IndItem>();
  eng::registerType<BandagePlacement>();
}

}  // namespace salon
