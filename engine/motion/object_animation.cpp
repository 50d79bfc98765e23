/*
 * Sums an object's clips into one offset, scale factor and angle, and writes them over the
 * transform saved in onCreate(), which therefore has to run before update() or reset(). update()
 * advances two clocks, one for the waves and one for spins, and calls apply() unless the frame
 * would show nothing new.
 */
#include "engine/motion/object_animation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

void ObjectAnimation::onCreate() {
  const Transform& t = transform();
  basePosition_ = t.localPosition;
  baseRotation_ = t.localRotation;
  baseScale_ = t.localScale;
  for (const AnimationClip& clip : clips)
    if (!(clip.period > 0.0f))
      logWarning(
          "ObjectAnimation: a clip with period " + std::to_string(clip.period) + " is skipped",
          &gameObject());
}

void ObjectAnimation::reset() {
  time_ = spinTime_ = 0.0;
  // Negative means not yet applied, so the next update() applies the clips even when its step is
  // zero.
  ambient_ = -1.0f;
  Transform& t = transform();
  for (const AnimationClip& clip : clips) {
    switch (clip.motion) {
      case AnimationMotion::Bob:
        t.localPosition.y = basePosition_.y;
        break;
      case AnimationMotion::Wiggle:
        t.localPosition.x = basePosition_.x;
        break;
      case AnimationMotion::Pulse:
        t.localScale.x = baseScale_.x;
        t.localScale.y = baseScale_.y;
        break;
      case AnimationMotion::Swing:
      case AnimationMotion::Spin:
        t.localRotation = baseRotation_;
        break;
    }
  }
}

void ObjectAnimation::update() {
  const Rest& rest = gameObject().runtime().rest();
  const float ambient = rest.ambient();
  const double step = rest.ambientStep();
  if (step <= 0.0 && ambient_ >= 0.0f) return;  // between two steps of the ambient rate
  time_ += step;
  // A spin is slowed through its clock, since scaling its angle would turn it back: a step of 0.1
  // at ambient 0.5 adds 0.05.
  spinTime_ += step * static_cast<double>(ambient);
  // The first frame at ambient 0 still gets through, which puts the waves exactly on the saved
  // values.
  if (ambient == 0.0f && ambient_ == 0.0f) return;  // at rest, and already shown so
  ambient_ = ambient;
  apply(ambient);
}

void ObjectAnimation::apply(float ambient) {
  bool moveX = false, moveY = false, scale = false, turn = false;
  glm::vec2 offset{0.0f};
  float factor = 1.0f;
  double degrees = 0.0;
  for (const AnimationClip& clip : clips) {
    if (!(clip.period > 0.0f)) continue;
    // Period 2 and phase 0.25 give 0.25 cycles at time 0, so the wave starts at its peak.
    const double cycles = time_ / clip.period + clip.phase;
    const float wave = ambient * static_cast<float>(std::sin(kTwoPi * cycles));
    switch (clip.motion) {
      case AnimationMotion::Bob:
        offset.y += clip.amplitude * wave;
        moveY = true;
        break;
      case AnimationMotion::Wiggle:
        offset.x += clip.amplitude * wave;
        moveX = true;
        break;
      case AnimationMotion::Pulse:
        factor *= 1.0f + clip.amplitude * wave;
        scale = true;
        break;
      case AnimationMotion::Swing:
        degrees += clip.amplitude * wave;
        turn = true;
        break;
      case AnimationMotion::Spin:
        // Whole turns dropped in double: the angle stays precise in long sessions.
        degrees += std::fmod(clip.amplitude * (spinTime_ / clip.period + clip.phase), 360.0);
        turn = true;
        break;
    }
  }
  Transform& t = transform();
  // Set from the saved value, not added to the current one, so no error builds up over frames.
  if (moveX) t.localPosition.x = basePosition_.x + offset.x;
  if (moveY) t.localPosition.y = basePosition_.y + offset.y;
  if (scale) {
    t.localScale.x = baseScale_.x * factor;
    t.localScale.y = baseScale_.y * factor;
  }
  // With the turn on the right, it is about the object's own z axis even when the saved rotation
  // is tilted.
  if (turn)
    t.localRotation = baseRotation_ * glm::angleAxis(glm::radians(static_cast<float>(degrees)),
                                                     glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace eng
