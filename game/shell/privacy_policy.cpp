#include "game/shell/privacy_policy.h"

#include "game/shell/scene_refs.h"

namespace salon {

void PrivacyPolicy::PrivacyPolicyCalling() {
  show(true);
}

void PrivacyPolicy::CloseBtn() {
  show(false);
}

void PrivacyPolicy::show(bool open) {
  shell::setActive(PrivacyImage, open, "PrivacyImage");
  shell::setActive(CloseBtns, open, "CloseBtns");
  for (eng::GameObject* control : arrayOfButtonsToHide)
    shell::setActive(control, !open, "arrayOfButtonsToHide");
}

}  // namespace salon
