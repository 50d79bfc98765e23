#pragma once
// The character selection screen: a character control records its character in the game state.
// Moving on is left to the stage navigation controls on the same screen.

#include "engine/core/component.h"

namespace salon {

class SelectionScene : public eng::Component {
 public:
  /// `temp` is the character index bound to the pressed control.
  void btnCalling(int temp);
};

}  // namespace salon
