#pragma once
// The face mask's watcher, on the mask canvas's own object. It hears every coverage report of
// that canvas and fires twice: at -1 or below once the mask is painted on (the whole mask shows
// at once and the stage brings the shower), and at 90 or above, once the stage has armed chek1,
// when it is washed off (the rest vanishes and the stage moves on). A NaN fires nothing.

#include "engine/core/component.h"

namespace salon {

class terynaam : public eng::Component {
 public:
  static constexpr float kMaskOn = -1.0f;
  static constexpr float kWashedOff = 90.0f;

  /// Armed for the second target by the stage when the washing-off begins.
  bool chek1 = false;

  /// The coverage report handler.
  void koibnaam(float per);

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool chek = false;
};

}  // namespace salon
