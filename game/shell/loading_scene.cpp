/*
 * Fills a bar from 0 to 1 in two linear tweens of 2 seconds each, then waits for a tap. Each step
 * starts the next when its tween completes: FillBarFilling(), ComplateLoading(), barFull().
 * onEnable() begins the chain, with the bar at zero.
 */
#include "game/shell/loading_scene.h"

#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/motion/tween.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "game/state/game_manager.h"

namespace salon {

void LoadingScene::onEnable() {
  const bool online = networkReachable ? networkReachable() : eng::Device::isNetworkReachable();
  // Without a network both pictures stay as the scene set them.
  if (online) {
    loadingOnline->setEnabled(true);
    loading->setEnabled(false);
  }
  FillBarFilling();
}

void LoadingScene::setFill(float amount) {
  fillBar->fillAmount = amount;
}

void LoadingScene::FillBarFilling() {
  setFill(0.0f);
  eng::Tween::value(gameObject(), 0.0f, 0.5f, kHalfSeconds, [this](float v) { setFill(v); })
      .ease(eng::Ease::Linear)
      .onComplete([this] { ComplateLoading(); });
}

void LoadingScene::ComplateLoading() {
  // The second half goes on from where the bar stands, 0.5 after the first, so it does not jump.
  const float from = fillBar->fillAmount;
  eng::Tween::value(gameObject(), from, 1.0f, kHalfSeconds, [this](float v) { setFill(v); })
      .ease(eng::Ease::Linear)
      .onComplete([this] { barFull(); });
}

void LoadingScene::barFull() {
  loadingOnline->setEnabled(false);
  loading->setEnabled(false);
  TapToContinue->setEnabled(true);
  TapToContinueBool = true;
  if (eng::Transform* frame =
          eng::require(fillBar->transform().parent(), "LoadingScene: the frame of fillBar"))
    frame->gameObject().SetActive(false);
}

void LoadingScene::CallingTapToContinue() {
  if (!TapToContinueBool) return;
  // Cleared before the scene is loaded, so a second tap does not ask for it again.
  TapToContinueBool = false;
  eng::SceneManager::LoadScene(GameManager::Instance().sceneNumber);
}

}  // namespace salon
