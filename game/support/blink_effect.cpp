/*
 * Blinks the first child with a named sequence of hide, wait, show and wait, whose last step
 * starts the same sequence again. Because each round runs under kSequence, onDisable can end the
 * cycle by that one name.
 */
#include "game/support/blink_effect.h"

#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/platform/device.h"

namespace salon {

namespace {
constexpr const char* kSequence = "blinkEffect";
}

void BlinkEffect::onEnable() {
  if (eng::childAt(gameObject(), 0, "BlinkEffect: the object to blink")) blinkEffect();
}

void BlinkEffect::onDisable() {
  stopSequence(kSequence);
}

void BlinkEffect::blinkEffect() {
  using eng::SequenceStep;
  // At rest a round takes 1.1 to 1.2 seconds, since the shown wait follows kRestCheck; the child
  // is set visible in both halves, so nothing flickers.
  startSequence(
      {SequenceStep::call([this] { showFirstChild(resting()); }), SequenceStep::wait([this] {
         return time = resting() ? kRestCheck : eng::Random::range(kHiddenMin, kHiddenMax);
       }),
       SequenceStep::call([this] { showFirstChild(true); }),
       SequenceStep::wait([this] { return time = eng::Random::range(kShownMin, kShownMax); }),
       SequenceStep::call([this] { blinkEffect(); })},
      kSequence);
}

bool BlinkEffect::resting() const {
  return gameObject().runtime().rest().resting();
}

void BlinkEffect::showFirstChild(bool value) {
  if (eng::Transform* ring = transform().child(0)) ring->gameObject().SetActive(value);
}

}  // namespace salon
