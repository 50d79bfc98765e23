/*
 * Starts the dependency check with a completion that captures a copy of the `app` pointer instead
 * of `this`, which keeps the slot alive, and stores the application before enabling collection.
 */
#include "game/telemetry/analytics_startup.h"

#include <string>

#include "engine/core/log.h"

namespace salon {

namespace sdk = eng::analytics;

void AnalyticsStartup::start() {
  check = sdk::Sdk::instance().checkDependenciesAsync([slot = app](sdk::DependencyStatus status) {
    if (status != sdk::DependencyStatus::Available) {
      eng::logError(std::string("Could not resolve all analytics dependencies: ") +
                    sdk::statusName(status));
      return;
    }
    slot->store(&sdk::App::defaultInstance());
    sdk::Sdk::instance().setCollectionEnabled(true);
  });
}

}  // namespace salon
