/*
 * Passes each event straight on to the SDK's single instance and keeps no state of its own.
 * initialize, LogLevelFail and GameOver have empty bodies, so calling them sends nothing.
 */
#include "game/telemetry/analytics.h"

#include "engine/platform/analytics_sdk.h"

namespace salon {

namespace sdk = eng::analytics;

void Analytics::initialize(bool /*val*/) {}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName,
                         float value) {
  // Widening keeps the float's rounding: 0.1f is sent as about 0.100000001.
  sdk::Sdk::instance().logEvent(eventCategory, {{eventName, static_cast<double>(value)}});
}

void Analytics::LogLevelStart(const std::string& SceneSequnce) {
  sdk::Sdk::instance().logEvent(sdk::kEventLevelStart, {{sdk::kParameterLevel, SceneSequnce}});
}

void Analytics::LogGamePlay(const std::string& SceneSequnce) {
  sdk::Sdk::instance().logEvent(sdk::kEventLevelEnd, {{sdk::kParameterLevelName, SceneSequnce}});
}

void Analytics::LogLevelFail(int /*levelNo*/) {}

void Analytics::GameOver() {}

}  // namespace salon
