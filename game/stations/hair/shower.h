#pragma once
// The shower head: while the shower tool is chosen it follows the held finger (anywhere above
// the tool row) and sprays; when the finger lifts it stops and glides home.

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/motion/particle_effect.h"
#include "engine/motion/tween.h"

namespace salon {

class Shower : public eng::Component {
 public:
  static constexpr float kHomeSeconds = 0.2f;

  bool AllowShower = false;  // follows the finger: the shower tool

 private:
  glm::vec3 Pos{0.0f};  // the rest position in the world, taken when the scene starts

 public:
  eng::ParticleEffect* ShowerP = nullptr;  // the water spray

  void start() override;
  void update() override;

 private:
  /// The glide home; a finger that takes the shower again stops it.
  std::optional<eng::Tween> home_;
};

}  // namespace salon
