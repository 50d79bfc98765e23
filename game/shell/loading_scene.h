#pragma once
// The screen between scenes: a bar fills in two timed halves (it measures nothing), then the
// player taps to open the scene that the game state names.

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace salon {

class LoadingScene : public eng::Component {
 public:
  static constexpr float kHalfSeconds = 2.0f;

  eng::Image* fillBar = nullptr;  // its parent goes away with it when the bar is full
  eng::Image* loading = nullptr;
  eng::Image* loadingOnline = nullptr;  // shown instead of `loading` when a network is reachable
  eng::Image* TapToContinue = nullptr;

  /// True from the full bar until the first tap is handled.
  bool TapToContinueBool = false;

  /// Asked when the screen opens; tests replace it.
  static inline std::function<bool()> networkReachable;

  void FillBarFilling();
  void ComplateLoading();
  void CallingTapToContinue();

  void onEnable() override;

 private:
  void setFill(float amount);
  void barFull();
};

}  // namespace salon
