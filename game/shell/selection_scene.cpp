/*
 * Writes one index to two fields, so Environment and characterCounter agree after a choice.
 */
#include "game/shell/selection_scene.h"

#include "game/state/game_manager.h"

namespace salon {

void SelectionScene::btnCalling(int temp) {
  GameManager::Instance().Environment = temp;
  GameManager::Instance().characterCounter = temp;
}

}  // namespace salon
