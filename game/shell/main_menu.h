#pragma once
// The home screen: play (through the loading screen), rate (behind the parental gate), the
// privacy notice, and the exit box on the back key. Exactly one of menu, exit box and notice
// shows at a time; `check` is true only in the menu.

#include "engine/core/component.h"

namespace salon {

class MainMenu : public eng::Component {
 public:
  static constexpr float kLeaveDelay = 0.5f;
  static constexpr int kLoadingScene = 6;
  /// Where play leads: the character selection.
  static constexpr int kPlayTarget = 2;

  eng::GameObject* box = nullptr;  // the exit box, yes -> Yess(), no -> Noo()
  eng::GameObject* play = nullptr;
  eng::GameObject* rate = nullptr;
  eng::GameObject* Policy = nullptr;
  eng::GameObject* CloseBtns = nullptr;
  eng::GameObject* Privacybtn = nullptr;

  /// The back key may open the exit box.
  bool check = true;

  void loadedscene();
  void LoadingSc();
  void rate_us();
  void PrivacyPolicy();
  void CloseBtn();
  void Yess();
  void Noo();

  void start() override;
  void update() override;

 private:
  void openExitBox();
  void setRateButton(bool enabled);
  void setAnimations(bool enabled);
};

}  // namespace salon
