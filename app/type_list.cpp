#include "app/type_list.h"

#include "engine/audio/audio_types.h"
#include "engine/motion/motion_types.h"

namespace app {

void registerAllTypes() {
  eng::registerAudioTypes();
  eng::registerMotionTypes();
}

}  // namespace app
