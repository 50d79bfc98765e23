#include "game/stations/dress/final_scene.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/state/game_manager.h"

namespace salon {

void FinalScene::start() {
  GameManager& state = GameManager::Instance();
  if (state.Environment < kLastCharacter) ++state.Environment;
  body = state.body;
  after(kButtonDelay, [this] { FinalBtnActive(); });
}

void FinalScene::onDestroy() {
  if (body) ForDestroying();
}

void FinalScene::FinalBtnActive() {
  FinalBtn->SetActive(true);
}

void FinalScene::ForDestroying() {
  if (!body) {
    eng::logInfo("FinalScene: no kept figure to remove");
    return;
  }
  // The game state lets go too: it never points at a figure that is gone.
  GameManager& state = GameManager::Instance();
  if (state.body == body) state.body = nullptr;
  eng::Runtime& rt = gameObject().runtime();
  if (rt.isAlive(body)) rt.destroy(*body);
  body = nullptr;
}

}  // namespace salon
