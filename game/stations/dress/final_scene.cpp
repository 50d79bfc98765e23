#include "game/stations/dress/final_scene.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/state/game_manager.h"

namespace salon {

void FinalScene::start() {
  GameManager& state = GameManager::Instance();
  if (state.Environment < kLastCharacter) ++state.Environment;
  body = state.body;
  after(kButtonDelay, [this] { FinalBtnActive(); });
  if (!body) return;
  restScale_ = body->transform().localScale;
  restAt_ = body->transform().localPosition;
}

// The twirl: she turns once about her middle (her width through nothing and back, as a turn
// looks from the front) while she hops, and lands where she stood.
void FinalScene::update() {
  const float before = t_;
  t_ += gameObject().runtime().deltaTime();
  if (!body) return;
  const float u = (t_ - kTwirlFrom) / kTwirlSeconds;
  if (u <= 0.0f) return;
  if (u >= 1.0f) {
    if (before < kTwirlFrom + kTwirlSeconds) endTwirl();  // once, as it ends
    return;
  }
  const float turn = std::cos(u * 2.0f * 3.14159265f);
  body->transform().localScale = {restScale_.x * turn, restScale_.y, restScale_.z};
  body->transform().localPosition =
      restAt_ + glm::vec3(0.0f, kHop * std::sin(u * 3.14159265f), 0.0f);
}

void FinalScene::endTwirl() {
  body->transform().localScale = restScale_;
  body->transform().localPosition = restAt_;
  if (Landing) Landing->play();
}

void FinalScene::onDestroy() {
  if (body) ForDestroying();
}

void FinalScene::FinalBtnActive() {
  FinalBtn->SetActive(true);
  for (eng::GameObject* shown : ShownAfter) shown->SetActive(true);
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
  // The figure may already be gone, so only a living one is destroyed.
  if (rt.isAlive(body)) rt.destroy(*body);
  body = nullptr;
}

}  // namespace salon
