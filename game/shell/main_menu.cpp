/*
 * Switches the home screen between menu, exit box and privacy notice by showing and hiding
 * objects, and leaves through the loading screen. openExitBox() is undone by Noo() and
 * PrivacyPolicy() by CloseBtn(), so a control added to one of a pair belongs in the other as well.
 */
#include "game/shell/main_menu.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/motion/object_animation.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "game/shell/store_link.h"
#include "game/state/game_manager.h"
#include "game/telemetry/analytics.h"

namespace salon {

void MainMenu::start() {
  // The flag lives outside this component, so analytics start once even when the menu is opened
  // again.
  if (GameConstants::firstTimeCheck) return;
  GameConstants::firstTimeCheck = true;
  Analytics::initialize(true);
}

void MainMenu::update() {
  if (eng::Input::backWentUp() && check && !Policy->activeSelf()) openExitBox();
}

void MainMenu::openExitBox() {
  eng::logInfo("upadate");
  check = false;
  box->SetActive(true);
  play->SetActive(false);
  setRateButton(false);
  setAnimations(false);
  Privacybtn->SetActive(false);
}

void MainMenu::Noo() {
  box->SetActive(false);
  eng::logInfo("no");
  check = true;
  play->SetActive(true);
  setRateButton(true);
  setAnimations(true);
  Privacybtn->SetActive(true);
}

void MainMenu::Yess() {
  eng::logInfo("yes");
  eng::Device::quit();
}

void MainMenu::PrivacyPolicy() {
  Policy->SetActive(true);
  CloseBtns->SetActive(true);
  check = false;
  play->SetActive(false);
  setRateButton(false);
  Privacybtn->SetActive(false);
}

void MainMenu::CloseBtn() {
  Policy->SetActive(false);
  CloseBtns->SetActive(false);
  play->SetActive(true);
  setRateButton(true);
  Privacybtn->SetActive(true);
  check = true;
}

void MainMenu::loadedscene() {
  Analytics::LogLevelStart("MainMenu");
  eng::logInfo("loadscene");
  Privacybtn->SetActive(false);
  // The menu stays up for another half second, and the back key must not open the exit box in that
  // time.
  check = false;
  setRateButton(false);
  // LoadingScene reads this number when the player taps, so it has to be set before that scene
  // opens.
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
  rate->getComponent<eng::Button>()->setEnabled(enabled);
}

void MainMenu::setAnimations(bool enabled) {
  play->getComponent<eng::ObjectAnimation>()->setEnabled(enabled);
  rate->getComponent<eng::ObjectAnimation>()->setEnabled(enabled);
}

}  // namespace salon
