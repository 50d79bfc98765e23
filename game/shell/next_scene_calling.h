#pragma once
// Stage navigation: a control passes the build index of where to go; after a click and half a
// second the loading screen opens, and it opens that index when the player taps. Reports the
// scene to analytics when it starts.

#include "engine/core/component.h"

namespace salon {

class NextSceneCalling : public eng::Component {
 public:
  static constexpr float kDelay = 0.5f;
  static constexpr int kLoadingScene = 6;

  /// `temp` is the build index of the target; stored unchecked.
  void SelectAscene(int temp);
  void CAllingnextScene2();
  void rate_us();

  void start() override;
};

}  // namespace salon
