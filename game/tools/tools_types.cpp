#include "game/tools/tools_types.h"

#include "game/tools/bandage_placement.h"
#include "game/tools/ind_item.h"
#include "game/tools/sezer_drag.h"
#include "game/tools/tool_drag.h"

namespace salon {

void registerToolTypes() {
  eng::registerType<ToolDrag>();
  eng::registerType<SezerDrag>();
  eng::registerType<IndItem>();
  eng::registerType<BandagePlacement>();
}

}  // namespace salon
