#pragma once
// Stands between a child and what only a grown-up should do (the store page, deleting a photo):
// a grown-up presses and holds a button for a few seconds, watching a bar fill, before the
// menu's rate link opens and the gate's own actions run. Letting go empties the bar. While the
// gate shows nothing else answers: the menu's back key rests, and the scene puts a screen-wide
// blocker under the gate's panel. Closing it gives the back key back as it was.

#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/action.h"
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
  std::vector<eng::Action> onPassed;  // then these, in order

  /// Bound to the rate control.
  void Open();
  /// Bound to the gate's close control; also ends a completed hold.
  void Close();

  void update() override;
  bool isOpen() const { return open_; }

 private:
  void setFill(float amount);

  float held_ = 0.0f;
  bool open_ = false;
  bool menuCheck_ = true;  // the menu's back-key switch as the gate found it
};

}  // namespace salon
