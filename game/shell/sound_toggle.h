#pragma once
// The sound switch of the main menu: a speaker that a grown-up taps to turn the game's sound off
// and on, where a tablet has no M key. It shows the switch as it stands, also when the M key
// changed it, and the choice is remembered as the M key's is.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace salon {

class SoundToggle : public eng::Component {
 public:
  eng::Image* image = nullptr;  // shows soundOn or soundOff
  std::shared_ptr<eng::Sprite> soundOn;
  std::shared_ptr<eng::Sprite> soundOff;

  void update() override;
  /// Sound off when it is on, on when it is off.
  void Toggle();
};

}  // namespace salon
