#include "game/support/support_types.h"

#include "game/support/bg_sound_controller.h"
#include "game/support/blink_effect.h"
#include "game/support/camera_properties_check.h"
#include "game/support/check_active.h"
#include "game/support/obj_to_follow.h"
#include "game/support/sound_manager.h"
#include "game/support/star_particle.h"

namespace salon {

void registerSupportTypes() {
  eng::registerType<SoundManager>();
  eng::registerType<BgSoundController>();
  eng::registerType<CameraPropertiesCheck>();
  eng::registerType<BlinkEffect>();
  eng::registerType<CheckActive>();
  eng::registerType<ObjToFollow>();
  eng::registerType<StarParticle>();
}

}  // namespace salon
