#include "engine/core/rest.h"

#include <algorithm>

namespace eng {

void Rest::advance(float seconds) {
  seconds = std::max(seconds, 0.0f);
  idle_ = woken_ ? 0.0f : idle_ + seconds;
  woken_ = false;
  if (quiet_ > 0.0f && idle_ >= quiet_)
    level_ = std::max(0.0f, level_ - seconds / kStopSeconds);
  else
    level_ = std::min(1.0f, level_ + seconds / kStartSeconds);
}

float Rest::ambient() const {
  return level_ * level_ * (3.0f - 2.0f * level_);
}

}  // namespace eng
