#pragma once
// The device's back key (Escape on the desktop) presses the button on this object, as a finger
// would, while that button can be pressed: on a station's home button it is the way out that a
// parent expects of the back key.

#include "engine/core/component.h"

namespace salon {

class BackKeyPress : public eng::Component {
 public:
  void update() override;
};

}  // namespace salon
