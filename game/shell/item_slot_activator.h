#pragma once
// Makes every item control of the dress-up screen usable as the screen starts: each cover goes,
// and the button on the cover's parent responds.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace salon {

class ItemSlotActivator : public eng::Component {
 public:
  std::vector<eng::Button*> covers;

  void start() override;
};

}  // namespace salon
