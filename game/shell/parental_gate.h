#pragma once
// Stands between a child and the store page: a grown-up presses and holds a button for a few
// seconds, watching a bar fill, before the rate link opens. Letting go empties the bar. While
// the gate shows nothing else in the menu answers: the menu's back key rests, and the scene puts
// a screen-wide blocker under the gate's panel. Closing it gives the back key back as it was.

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/shell/main_menu.h"

namespace salon {

class ParentalGate : public eng::Component {
 public:
  float holdSeconds = 3.0f;
  eng::GameObject* gate = nullptr;    // the panel, shown by Open()
  eng::Button* holdButton = nullptr;  // the grown-up button
  eng::Image* fill = nullptr;         // fills while the button is held
  MainMenu* menu = nullptr;           // its rate_us() runs once the hold is complete

  /// Bound to the rate control.
  void Open();
  /// Bound to the gate's close control; also ends a completed hold.
  void Close();

  void update() override;

 private:
  void setFill(float amount);

  float held_ = 0.0f;
  bool open_ = false;
  bool menuCheck_ = true;  // the menu's back-key switch as the gate found it
};

}  // namespace salon
