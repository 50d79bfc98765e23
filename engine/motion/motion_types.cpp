#include "engine/motion/motion_types.h"

#include "engine/motion/object_animation.h"

namespace eng {

void registerMotionTypes() {
  registerType<ObjectAnimation>();
}

}  // namespace eng
