#pragma once

namespace salon {

/// Makes the telemetry components usable in scene files. Part of the app's one list of types.
void registerTelemetryTypes();

}  // namespace salon
