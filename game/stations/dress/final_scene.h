#pragma once
// The showcase: the figure dressed in the dress-up room stands on the stage, and after a second
// its button appears. Starting the showcase moves the game state's Environment on to the next
// character (never past 3). ForDestroying removes the kept figure; the scene binds it before
// every way out, and a showcase torn down with the figure still kept removes it too, so the
// figure never follows the player into another scene.

#include "engine/core/component.h"

namespace salon {

class FinalScene : public eng::Component {
 public:
  static constexpr float kButtonDelay = 1.0f;
  static constexpr int kLastCharacter = 3;

  eng::GameObject* body = nullptr;  // the kept figure, from the game state; none once removed
  eng::GameObject* FinalBtn = nullptr;

  void start() override;
  void onDestroy() override;

  void FinalBtnActive();
  void ForDestroying();
};

}  // namespace salon
