#include "game/telemetry/telemetry_types.h"

#include "game/telemetry/analytics_startup.h"

namespace salon {

void registerTelemetryTypes() {
  eng::registerType<AnalyticsStartup>();
}

}  // namespace salon
