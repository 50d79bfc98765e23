#include "app/type_list.h"

#include "engine/audio/audio_types.h"
#include "engine/motion/motion_types.h"
#include "engine/physics/physics.h"
#include "game/shell/shell_types.h"
#include "game/support/support_types.h"
#include "game/telemetry/telemetry_types.h"

namespace app {

void registerAllTypes() {
  eng::registerAudioTypes();
  eng::registerMotionTypes();
  eng::registerPhysicsTypes();
  registerShellTypes();
  registerSupportTypes();
  registerTelemetryTypes();
}

}  // namespace app
