/*
 * Hands AnalyticsStartup to the engine's type registration so scene files can create it.
 */
#include "game/telemetry/telemetry_types.h"

#include "game/telemetry/analytics_startup.h"

void registerTelemetryTypes() {
  eng::registerType<AnalyticsStartup>();
}
