#pragma once
// A particle effect that trails the finger: while the primary pointer is held the effect on this
// object plays at the finger; when it lifts the emission stops there and the last particles
// live out their lives.

#include "engine/core/component.h"
#include "engine/motion/particle_effect.h"

namespace salon {

class StarParticle : public eng::Component {
 public:
  void onCreate() override;
  void update() override;

 private:
  eng::ParticleEffect* effect_ = nullptr;
};

}  // namespace salon
