/*
 * One flag drives both directions: the notice and its close control follow it, the listed controls
 * take the opposite.
 */
#include "game/shell/privacy_policy.h"

#include "engine/core/game_object.h"

namespace salon {

void PrivacyPolicy::PrivacyPolicyCalling() {
  show(true);
}

void PrivacyPolicy::CloseBtn() {
  show(false);
}

void PrivacyPolicy::show(bool open) {
  PrivacyImage->SetActive(open);
  CloseBtns->SetActive(open);
  // Closing activates each listed control, even one that was inactive before the notice opened.
  for (eng::GameObject* control : arrayOfButtonsToHide) control->SetActive(!open);
}

}  // namespace salon
