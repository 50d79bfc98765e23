#include "engine/core/rest.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Rest::setAmbientRate(float hz) {
  rate_ = hz;
  origin_ = time_;
  steps_ = 0;
}

void Rest::advance(float seconds) {
  seconds = std::max(seconds, 0.0f);
  const bool back = woken_ && resting();
  idle_ = woken_ ? 0.0f : idle_ + seconds;
  woken_ = false;
  if (quiet_ > 0.0f && idle_ >= quiet_)
    level_ = std::max(0.0f, level_ - seconds / kStopSeconds);
  else
    level_ = std::min(1.0f, level_ + seconds / kStartSeconds);
  time_ += seconds;
  if (rate_ > 0.0f) {
    // A little slack, so that frames of exactly half a step land on it every other frame.
    const auto steps = static_cast<long>(std::floor((time_ - origin_) * rate_ + 1e-6));
    step_ = static_cast<double>(steps - steps_) / rate_;
    steps_ = steps;
    if (back && step_ <= 0.0) {
      // The touch that ends a rest moves the loops in its own frame: the steps start again
      // from it, the time since the last one its first.
      step_ = time_ - origin_ - static_cast<double>(steps_) / rate_;
      origin_ = time_;
      steps_ = 0;
    }
    if (step_ <= 0.0) return;
  } else {
    step_ = seconds;
  }
  shown_ = level_ * level_ * (3.0f - 2.0f * level_);
}

}  // namespace eng
