#include "app/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace app {

PacerClock PacerClock::system() {
  return {
      [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
      },
      [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
      [](double seconds) { eng::Input::waitForEvent(seconds); }};
}

FramePacer::FramePacer(int refreshHz, bool vsync, PacerClock clock)
    : clock_(std::move(clock)),
      period_(1.0 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz)),
      sleeps_(!vsync) {}

float FramePacer::frameTime() {
  const double now = clock_.now();
  if (lastFrame_ < 0.0) {
    lastFrame_ = now;
    return static_cast<float>(period_);
  }
  const double wall = now - lastFrame_ + carry_;
  lastFrame_ = now;
  const long most = std::max(1L, static_cast<long>(kMaxFrameTime / period_ + 1e-9));
  long periods = std::max(1L, std::lround(wall / period_));
  if (periods > most) {
    periods = most;  // a stall: forget it rather than run it off
    carry_ = 0.0;
  } else {
    carry_ = std::clamp(wall - static_cast<double>(periods) * period_, -period_, period_);
  }
  return static_cast<float>(static_cast<double>(periods) * period_);
}

void FramePacer::waitForNextFrame(bool presented, bool resting) {
  stillFrames_ = presented ? 0 : stillFrames_ + 1;
  if (resting && stillFrames_ >= kRestFrames) {
    clock_.waitForInput(kRestTick);
    // Game time still counts what passed; the schedule and the check start again.
    next_ = -1.0;
    lastPresent_ = -1.0;
    return;
  }
  const double now = clock_.now();
  if (!sleeps_ && !presented) {
    // Vsync did not wait: sleep out the period here, and check vsync afresh from the next
    // presented frame on.
    lastPresent_ = -1.0;
    if (lastFrame_ >= 0.0 && now < lastFrame_ + period_) clock_.sleep(lastFrame_ + period_ - now);
    return;
  }
  if (!sleeps_ && vsyncHolds(now)) return;
  if (next_ < 0.0) {
    next_ = now;  // the schedule starts with the frame that follows
    return;
  }
  next_ += period_;
  if (now < next_) {
    clock_.sleep(next_ - now);
  } else if (now - next_ > period_) {
    next_ = now;  // more than a frame behind: start the schedule again from here
  }
}

void FramePacer::restart() {
  lastFrame_ = -1.0;
  carry_ = 0.0;
  next_ = -1.0;
  lastPresent_ = -1.0;
  stillFrames_ = 0;
}

bool FramePacer::vsyncHolds(double now) {
  if (lastPresent_ < 0.0) intervals_.clear();
  const double last = lastPresent_;
  lastPresent_ = now;
  if (last < 0.0) return true;
  intervals_.push_back(now - last);
  if (static_cast<int>(intervals_.size()) < kVsyncCheckFrames) return true;
  // The median: a few late frames or a hiccup of the clock do not decide it.
  auto mid = intervals_.begin() + static_cast<std::ptrdiff_t>(intervals_.size() / 2);
  std::nth_element(intervals_.begin(), mid, intervals_.end());
  const double median = *mid;
  intervals_.clear();
  if (median >= (1.0 - kVsyncTolerance) * period_) return true;
  sleeps_ = true;
  eng::logInfo("pacing: presents come every " + std::to_string(median * 1e3).substr(0, 5) +
               " ms, not the display's " + std::to_string(period_ * 1e3).substr(0, 5) +
               " ms; sleeping to " + std::to_string(std::lround(1.0 / period_)) + " Hz");
  return false;
}

}  // namespace app
