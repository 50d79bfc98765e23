#pragma once
// The game's few analytics events, handed to our analytics SDK. Every event carries exactly one
// parameter and nothing about the child beyond the name of a scene. Main thread.

#include <string>

namespace salon {

class Analytics {
 public:
  /// Kept for the main menu's once-per-launch start-up; there is nothing to set up.
  static void initialize(bool val);
  /// One event named `eventCategory` with the parameter `eventName` = `value` (as a double).
  static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
  /// The SDK's level-start event with its level parameter.
  static void LogLevelStart(const std::string& SceneSequnce);
  /// The SDK's level-end event with its level-name parameter.
  static void LogGamePlay(const std::string& SceneSequnce);
  static void LogLevelFail(int levelNo);
  static void GameOver();
};

}  // namespace salon
