#include "game/stations/hair/hair_types.h"

#include "game/stations/hair/bubles_controller.h"
#include "game/stations/hair/hair_controller.h"
#include "game/stations/hair/hair_particle.h"
#include "game/stations/hair/movement_of_hair.h"
#include "game/stations/hair/paticle_controller.h"
#include "game/stations/hair/show_bubbles.h"
#include "game/stations/hair/shower.h"

namespace salon {

void registerHairTypes() {
  eng::registerType<HairController>();
  eng::registerType<MovementOFHair>();
  eng::registerType<ShowBubbles>();
  eng::registerType<BublesController>();
  eng::registerType<Shower>();
  eng::registerType<HairParticle>();
  eng::registerType<PaticleController>();
}

}  // namespace salon
