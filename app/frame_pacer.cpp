#include "app/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/log.h"

namespace app {

PacerClock PacerClock::system() {
  return {
      [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
      },
      [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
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

void FramePacer::waitForNextFrame(bool presented) {
  const double now = clock_.now();
  if (!sleeps_ && !presented) {
    // Vsync did not wait: sleep out the period here, and check vsync afresh from the next
    // presented frame on.
    checkStart_ = -1.0;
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
  checkStart_ = -1.0;
}

bool FramePacer::vsyncHolds(double now) {
  if (checkStart_ < 0.0) {
    checkStart_ = now;
    checkFrames_ = 0;
    return true;
  }
  if (++checkFrames_ < kVsyncCheckFrames) return true;
  const bool holds = now - checkStart_ >= 0.75 * kVsyncCheckFrames * period_;
  checkStart_ = now;
  checkFrames_ = 0;
  if (!holds) {
    sleeps_ = true;
    eng::logInfo("pacing: vsync does not hold the frame rate; sleeping to " +
                 std::to_string(std::lround(1.0 / period_)) + " Hz");
  }
  return holds;
}

}  // namespace app
