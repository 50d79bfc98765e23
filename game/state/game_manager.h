#pragma once
// The little state that outlives a scene change: never saved, never reset, one per process.

#include <array>
#include <cstdint>

#include "game/state/look.h"

namespace eng {
class GameObject;
}

namespace salon {

class GameManager {
 public:
  // Public so that tests can start from a fresh state; the game only ever uses Instance().
  /// The single instance, created on first access.
  static GameManager& Instance();

  std::int32_t sceneNumber = 0;       // build index the loading screen opens on tap
  std::int32_t Counter = 0;           // dress-up progress, raised by the activity watchers
  std::int32_t Environment = 0;       // character chosen on the selection screen
  std::int32_t characterCounter = 3;  // character the stations show
  eng::GameObject* body = nullptr;    // dressed character handed to the showcase

  static constexpr int kCharacters = 4;
  /// What the stations have made of each character, by character index, for the whole run.
  std::array<Look, kCharacters> looks{};
};

/// Process-wide flags.
struct GameConstants {
  static inline bool firstTimeCheck = false;  // the main menu's analytics start-up ran
};

}  // namespace salon
