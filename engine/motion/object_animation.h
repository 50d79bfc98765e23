#pragma once
// Small looping animations of an object's own transform, set up in the scene file:
//
//   "ObjectAnimation": {"clips": [{"motion": "Pulse", "amplitude": 0.08, "period": 1.2},
//                                 {"motion": "Swing", "amplitude": 6, "period": 2, "phase": 0.25}]}
//
// Each motion drives one part of the local transform around the value it had when the
// component was created, and writes only that part:
//   Bob     position y  + amplitude * wave      (local units)
//   Wiggle  position x  + amplitude * wave      (local units)
//   Pulse   scale x, y  * (1 + amplitude * wave)
//   Swing   rotation z  + amplitude * wave      (degrees)
//   Spin    rotation z  + amplitude * cycles    (degrees per period; the sign turns it round)
// where wave = sin(2 pi (t / period + phase)) and cycles = t / period + phase. Clips of one
// component add up. Disabling the component freezes the object where it is; reset() puts it
// back in its created state and starts the clock again.
//
// These loops only decorate (engine/core/rest.h): they move at the ambient rate, and on a screen
// at rest the waves die down to the created state and a spin slows to a halt where it is; both
// pick up again after a touch.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.h"

namespace eng {

enum class AnimationMotion { Bob, Wiggle, Pulse, Swing, Spin };

struct AnimationClip {
  AnimationMotion motion = AnimationMotion::Bob;
  float amplitude = 0.1f;
  float period = 1.0f;  // seconds; clips with none are skipped (logged at creation)
  float phase = 0.0f;   // fraction of a period
};

class ObjectAnimation : public Component {
 public:
  std::vector<AnimationClip> clips;

  /// Back to the transform the object had at creation, time back to 0.
  void reset();

  void onCreate() override;
  void update() override;

 private:
  void apply(float ambient);

  double time_ = 0.0;
  double spinTime_ = 0.0;  // runs slower while the screen comes to rest
  float ambient_ = -1.0f;  // as last applied; < 0 before the first frame
  glm::vec3 basePosition_{0.0f};
  glm::quat baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 baseScale_{1.0f};
};

}  // namespace eng
