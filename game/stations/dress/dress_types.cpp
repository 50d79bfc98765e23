#include "game/stations/dress/dress_types.h"

#include "game/stations/dress/dressing.h"
#include "game/stations/dress/final_scene.h"

namespace salon {

void registerDressTypes() {
  eng::registerType<Dressing>();
  eng::registerType<FinalScene>();
}

}  // namespace salon
