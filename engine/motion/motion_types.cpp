/*
 * Registers both motion components by type; another one needs its own line here.
 */
#include "engine/motion/motion_types.h"

#include "engine/motion/object_animation.h"
#include "engine/motion/particle_effect.h"

namespace eng {

void registerMotionTypes() {
  registerType<ObjectAnimation>();
  registerType<ParticleEffect>();
}

}  // namespace eng
