/*
 * Keeps the shared state in a function-local static, whose initialisation C++ makes thread-safe.
 */
#include "game/state/game_manager.h"

namespace salon {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

}  // namespace salon
