/*
 * Registers the analytics startup component with no reflected fields: scenes set nothing on it.
 */
#include "game/telemetry/telemetry_types.h"

#include "engine/reflect/reflect.h"
#include "game/telemetry/analytics_startup.h"

namespace salon {

ENG_REFLECT(AnalyticsStartup)

void registerTelemetryTypes() {
  eng::registerType<AnalyticsStartup>();
}

}  // namespace salon
