#include "game/stations/makeup/makeup_types.h"

#include "game/stations/makeup/make_up_scene2.h"
#include "game/stations/makeup/masking_color_completed.h"

namespace salon {

void registerMakeupTypes() {
  eng::registerType<MakeUpScene2>();
  eng::registerType<MaskingColorCompleted>();
}

}  // namespace salon
