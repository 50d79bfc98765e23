#include "game/shell/loading_scene.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/motion/tween.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"
#include "game/shell/scene_refs.h"
#include "game/state/game_manager.h"

namespace salon {

namespace {

void show(eng::Image* image, bool value, const char* field) {
  if (image)
    image->setEnabled(value);
  else
    eng::logError(std::string(field) + " is not set");
}

}  // namespace

void LoadingScene::onEnable() {
  const bool online = networkReachable ? networkReachable() : eng::Device::isNetworkReachable();
  if (online) {
    show(loadingOnline, true, "loadingOnline");
    show(loading, false, "loading");
  }
  FillBarFilling();
}

void LoadingScene::setFill(float amount) {
  if (fillBar) fillBar->fillAmount = amount;
}

void LoadingScene::FillBarFilling() {
  setFill(0.0f);
  eng::Tween::value(gameObject(), 0.0f, 0.5f, kHalfSeconds, [this](float v) { setFill(v); })
      .ease(eng::Ease::Linear)
      .onComplete([this] { ComplateLoading(); });
}

void LoadingScene::ComplateLoading() {
  const float from = fillBar ? fillBar->fillAmount : 0.5f;
  eng::Tween::value(gameObject(), from, 1.0f, kHalfSeconds, [this](float v) { setFill(v); })
      .ease(eng::Ease::Linear)
      .onComplete([this] { barFull(); });
}

void LoadingScene::barFull() {
  show(loadingOnline, false, "loadingOnline");
  show(loading, false, "loading");
  show(TapToContinue, true, "TapToContinue");
  TapToContinueBool = true;
  eng::Transform* parent = fillBar ? fillBar->transform().parent() : nullptr;
  if (parent)
    parent->gameObject().SetActive(false);
  else
    eng::logError("fillBar has no parent to hide");
}

void LoadingScene::CallingTapToContinue() {
  if (!TapToContinueBool) return;
  TapToContinueBool = false;
  eng::SceneManager::LoadScene(GameManager::Instance().sceneNumber);
}

}  // namespace salon
