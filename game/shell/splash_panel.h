#pragma once
// The first scene: shows the logo for a while, then opens the main menu directly.

#include "engine/core/component.h"

namespace salon {

class SplashPanel : public eng::Component {
 public:
  static constexpr float kShowSeconds = 3.0f;
  static constexpr int kNextScene = 1;

  void start() override;
};

}  // namespace salon
