#pragma once
// A particle effect that stays under the held finger while the finger is over the hair (the
// bounds of HAir's first 2D collider), and rests everywhere else.

#include "engine/core/component.h"

namespace salon {

class HairParticle : public eng::Component {
 public:
  eng::GameObject* HAir = nullptr;  // the hair area, with a 2D collider

  void update() override;
};

}  // namespace salon
