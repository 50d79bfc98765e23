/*
 * Hooks a quit listener that logs one analytics event carrying the active scene's name.
 */
#include "game/telemetry/exit_report.h"

#include "engine/core/runtime.h"
#include "game/telemetry/analytics.h"

namespace salon {

void RunOnStart() {
  eng::Runtime::current().addQuitListener(Quit);
}

void Quit() {
  Analytics::LogEvent("GameExitted", eng::SceneManager::GetActiveScene().name, 1.0f);
}

}  // namespace salon
