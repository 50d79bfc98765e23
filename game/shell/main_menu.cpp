#include "game/shell/main_menu.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/motion/object_animation.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "game/shell/scene_refs.h"
#include "game/shell/store_link.h"
#include "game/state/game_manager.h"
#include "game/telemetry/analytics.h"

namespace salon {

using shell::setActive;

void MainMenu::start() {
  if (GameConstants::firstTimeCheck) return;
  GameConstants::firstTimeCheck = true;
  Analytics::initialize(true);
}

void MainMenu::update() {
  if (eng::Input::backWentUp() && check && !(Policy && Policy->activeSelf())) openExitBox();
}

void MainMenu::openExitBox() {
  eng::logInfo("upadate");
  check = false;
  setActive(box, true, "box");
  setActive(play, false, "play");
  setRateButton(false);
  setAnimations(false);
  setActive(Privacybtn, false, "Privacybtn");
}

void MainMenu::Noo() {
  setActive(box, false, "box");
  eng::logInfo("no");
  check = true;
  setActive(play, true, "play");
  setRateButton(true);
  setAnimations(true);
  setActive(Privacybtn, true, "Privacybtn");
}

void MainMenu::Yess() {
  eng::logInfo("yes");
  eng::Device::quit();
}

void MainMenu::PrivacyPolicy() {
  setActive(Policy, true, "Policy");
  setActive(CloseBtns, true, "CloseBtns");
  check = false;
  setActive(play, false, "play");
  setRateButton(false);
  setActive(Privacybtn, false, "Privacybtn");
}

void MainMenu::CloseBtn() {
  setActive(Policy, false, "Policy");
  setActive(CloseBtns, false, "CloseBtns");
  setActive(play, true, "play");
  setRateButton(true);
  setActive(Privacybtn, true, "Privacybtn");
  check = true;
}

void MainMenu::loadedscene() {
  Analytics::LogLevelStart("MainMenu");
  eng::logInfo("loadscene");
  setActive(Privacybtn, false, "Privacybtn");
  check = false;
  setRateButton(false);
  GameManager::Instance().sceneNumber = kPlayTarget;
  after(kLeaveDelay, [this] { LoadingSc(); });
}

void MainMenu::LoadingSc() {
  eng::SceneManager::LoadScene(kLoadingScene);
}

void MainMenu::rate_us() {
  openStorePage();
}

void MainMenu::setRateButton(bool enabled) {
  shell::setEnabled<eng::Button>(rate, enabled, "rate", "Button");
}

void MainMenu::setAnimations(bool enabled) {
  shell::setEnabled<eng::ObjectAnimation>(play, enabled, "play", "ObjectAnimation");
  shell::setEnabled<eng::ObjectAnimation>(rate, enabled, "rate", "ObjectAnimation");
}

}  // namespace salon
