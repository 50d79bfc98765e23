#include "game/stations/spa/spa_types.h"

#include "game/stations/spa/closed_eyes.h"
#include "game/stations/spa/collider_script.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/stations/spa/terynaam.h"

namespace salon {

void registerSpaTypes() {
  eng::registerType<MakeUpScene>();
  eng::registerType<ColliderScript>();
  eng::registerType<terynaam>();
  eng::registerType<ClosedEyes>();
}

}  // namespace salon
