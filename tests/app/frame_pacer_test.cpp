#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace app {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

// A clock that moves only when the test says so; sleeping moves it too.
struct FakeTime {
  double now = 100.0;
  std::vector<double> sleeps;
  PacerClock clock() {
    return {[this] { return now; },
            [this](double s) {
              sleeps.push_back(s);
              now += s;
            }};
  }
};

// Runs `frames` frames of `work` seconds each (plus what `present` adds) and returns the frame
// times the pacer gave, and the wall time at the start of each frame.
struct Frames {
  std::vector<float> frameTimes;
  std::vector<double> starts;
};
template <class Present>
Frames run(FramePacer& pacer, FakeTime& time, int frames, double work, Present present) {
  Frames r;
  for (int i = 0; i < frames; ++i) {
    r.starts.push_back(time.now);
    r.frameTimes.push_back(pacer.frameTime());
    time.now += work;
    present(time);
    pacer.waitForNextFrame();
  }
  return r;
}
void noVsync(FakeTime&) {}
void vsync(FakeTime& t) {
  t.now = std::ceil(t.now / kPeriod - 1e-9) * kPeriod;
}

TEST(FramePacer, QuickFramesSleepToTheRefreshAndCountOnePeriodEach) {
  FakeTime time;
  FramePacer pacer(60, false, time.clock());
  const Frames r = run(pacer, time, 20, 0.004, noVsync);
  for (float dt : r.frameTimes) EXPECT_FLOAT_EQ(dt, static_cast<float>(kPeriod));
  for (std::size_t i = 2; i < r.starts.size(); ++i)
    EXPECT_NEAR(r.starts[i] - r.starts[i - 1], kPeriod, 1e-9) << i;
}

TEST(FramePacer, SlowFramesCountWholePeriodsAndKeepGameTimeWithTheWall) {
  FakeTime time;
  FramePacer pacer(60, false, time.clock());
  const Frames r = run(pacer, time, 40, 0.025, noVsync);  // a frame and a half each
  double game = 0.0;
  for (std::size_t i = 1; i < r.frameTimes.size(); ++i) {
    const double periods = r.frameTimes[i] / kPeriod;
    EXPECT_NEAR(periods, std::round(periods), 1e-4) << i;
    game += r.frameTimes[i];
  }
  EXPECT_NEAR(game, r.starts.back() - r.starts.front(), kPeriod);
  EXPECT_TRUE(time.sleeps.empty());
}

TEST(FramePacer, AStallCountsATenthOfASecondAndAPauseNothing) {
  FakeTime time;
  FramePacer pacer(60, false, time.clock());
  run(pacer, time, 3, 0.004, noVsync);
  time.now += 5.0;
  EXPECT_FLOAT_EQ(pacer.frameTime(), 0.1f);
  pacer.waitForNextFrame();
  time.now += 5.0;
  pacer.restart();
  EXPECT_FLOAT_EQ(pacer.frameTime(), static_cast<float>(kPeriod));
  // The schedule starts again too: no sleep owed, none skipped.
  const Frames after = run(pacer, time, 5, 0.004, noVsync);
  for (std::size_t i = 2; i < after.starts.size(); ++i)
    EXPECT_NEAR(after.starts[i] - after.starts[i - 1], kPeriod, 1e-9);
}

TEST(FramePacer, TrustsVsyncThatHoldsTheRateAndSleepsWhenItDoesNot) {
  FakeTime time;
  FramePacer holding(60, true, time.clock());
  run(holding, time, 200, 0.004, vsync);
  EXPECT_FALSE(holding.sleeps());
  EXPECT_TRUE(time.sleeps.empty());

  FramePacer ignored(60, true, time.clock());  // granted, but presenting never waits
  const Frames r = run(ignored, time, 100, 0.002, noVsync);
  EXPECT_TRUE(ignored.sleeps());
  EXPECT_NEAR(r.starts[99] - r.starts[98], kPeriod, 1e-9);
}

TEST(FramePacer, FramesThatPresentNothingSleepOutThePeriodAndKeepVsyncTrusted) {
  FakeTime time;
  FramePacer pacer(60, true, time.clock());
  std::vector<double> starts;
  for (int i = 0; i < 100; ++i) {  // a still screen: nothing presented, so vsync never waits
    starts.push_back(time.now);
    EXPECT_FLOAT_EQ(pacer.frameTime(), static_cast<float>(kPeriod));
    time.now += 0.002;
    pacer.waitForNextFrame(false);
  }
  for (std::size_t i = 1; i < starts.size(); ++i)
    EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << i;
  EXPECT_FALSE(pacer.sleeps());
  time.sleeps.clear();
  run(pacer, time, 100, 0.004, vsync);  // moving again: the present waits, the pacer not
  EXPECT_FALSE(pacer.sleeps());
  EXPECT_TRUE(time.sleeps.empty());
}

TEST(FramePacer, UsesTheDisplaysRefreshOr60HzWhenUnknown) {
  for (auto [hz, period] :
       {std::pair{144, 1.0 / 144}, std::pair{0, kPeriod}, std::pair{-1, kPeriod}})
    EXPECT_DOUBLE_EQ(FramePacer(hz, false).period(), period) << hz;
}

}  // namespace
}  // namespace app
