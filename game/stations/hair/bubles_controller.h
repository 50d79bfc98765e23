#pragma once
// A soap object over the hair: while wiping is on (Gama: every tool but soap and colour), the
// held finger passing over it makes it vanish. Only the bubble spawner shows it again, when it
// places it.

#include "engine/core/component.h"

namespace salon {

class BublesController : public eng::Component {
 public:
  bool Gama = false;  // wiping on

  void update() override;
};

}  // namespace salon
