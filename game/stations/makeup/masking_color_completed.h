#pragma once
// The watcher of one makeup layer's canvas (lips, cheeks, eyelashes), on the canvas's own
// object. Once the canvas reports a coverage at or below `Targeted` while the watcher is armed,
// the layer is done: the makeup table shows its back button and a reward plays, and the first
// time only, the layer counts towards the end of the table. The table arms it again each time a
// colour is chosen for the layer. It listens only while enabled.

#include "engine/core/component.h"

namespace salon {

class PelsinMasking;

class MaskingColorCompleted : public eng::Component {
 public:
  // ---- Fields, in declaration order -------------------------------------------------------
  /// Armed: set at the start and by the makeup table for each new colour; cleared on firing.
  bool chek = false;
  /// Set at the first firing, so that the layer is counted once.
  bool chek1 = false;
  /// The coverage value (-100 .. 100) at or below which the layer counts as done.
  float Targeted = 0.0f;

  void start() override;
  void onEnable() override;
  void onDisable() override;

  /// The canvas's coverage report.
  void koibnaam(float per);

 private:
  salon::PelsinMasking* canvas() const;
};

}  // namespace salon
