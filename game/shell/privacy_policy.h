#pragma once
// The privacy notice for parents, usable in any scene: while it is open, a list of other
// controls is hidden.

#include <vector>

#include "engine/core/component.h"

namespace salon {

class PrivacyPolicy : public eng::Component {
 public:
  eng::GameObject* PrivacyImage = nullptr;
  eng::GameObject* CloseBtns = nullptr;
  std::vector<eng::GameObject*> arrayOfButtonsToHide;

  void PrivacyPolicyCalling();
  void CloseBtn();

 private:
  void show(bool open);
};

}  // namespace salon
