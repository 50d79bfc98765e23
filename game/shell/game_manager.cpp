/*
 * Keeps the instance in a function-local static, which C++ constructs once even under concurrent
 * first calls.
 */
#include "game/shell/game_manager.h"

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}
