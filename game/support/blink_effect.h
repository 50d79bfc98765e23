#pragma once
// Makes an object blink: its first child is hidden for 0.5 to 1 second, then shown for 0.1 to
// 0.2 seconds, over and over, with fresh random lengths each time. The cycle runs while the
// component is active and enabled and starts afresh, hidden, each time it becomes so. The
// hints put their ring first, so a blink on a hint flashes the ring. On a screen at rest
// (engine/core/rest.h) the child stays shown, looked at again every kRestCheck seconds.

#include "engine/core/component.h"

namespace salon {

class BlinkEffect : public eng::Component {
 public:
  static constexpr float kHiddenMin = 0.5f, kHiddenMax = 1.0f;
  static constexpr float kShownMin = 0.1f, kShownMax = 0.2f;
  static constexpr float kRestCheck = 1.0f;

  /// The length of the current wait, in seconds.
  float time = 0.0f;

  void onEnable() override;
  void onDisable() override;

 private:
  void blinkEffect();
  void showFirstChild(bool value);
  bool resting() const;
};

}  // namespace salon
