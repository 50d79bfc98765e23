#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

// A clock that moves only when the test says so; sleeping moves it too, and so does waiting
// for input, which arrives at `inputAt`.
struct FakeTime {
  double now = 100.0;
  double inputAt = 1e9;
  std::vector<double> sleeps, waits;
  PacerClock clock() {
    return {[this] { return now; },
            [this](double s) {
              sleeps.push_back(s);
              now += s;
            },
            [this](double s) {
              waits.push_back(s);
              now = std::min(now + s, std::max(now, inputAt));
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

  // Slow frames under vsync miss a refresh now and then: still the display's rate.
  FramePacer missing(60, true, time.clock());
  int frame = 0;
  run(missing, time, 200, 0.012, [&](FakeTime& t) {
    if (++frame % 3 == 0) t.now += 0.01;
    vsync(t);
  });
  EXPECT_FALSE(missing.sleeps());

  // Granted, but presenting never waits: quick frames, and frames that take nearly a period
  // (a virtual X server, 5 % above the display's rate).
  for (double work : {0.002, 0.96 * kPeriod}) {
    FramePacer ignored(60, true, time.clock());
    const Frames r = run(ignored, time, 100, work, noVsync);
    EXPECT_TRUE(ignored.sleeps()) << work;
    EXPECT_NEAR(r.starts[99] - r.starts[98], kPeriod, 1e-9) << work;
  }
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

TEST(FramePacer, AtRestWaitsForInputOnceNothingIsPresentedAndCountsTheWaitAsGameTime) {
  for (bool vsyncOn : {false, true}) {
    FakeTime time;
    FramePacer pacer(60, vsyncOn, time.clock());
    run(pacer, time, 10, 0.004, vsyncOn ? vsync : noVsync);
    // Presenting frames on a resting screen (the last particles dying out) keep the rate.
    for (int i = 0; i < 5; ++i) {
      pacer.frameTime();
      time.now += 0.004;
      pacer.waitForNextFrame(true, true);
    }
    EXPECT_TRUE(time.waits.empty());
    // Then nothing changes: after kRestFrames frames the pacer waits for input instead.
    double game = 0.0;
    const double start = time.now;
    for (int i = 0; i < 20; ++i) {
      game += pacer.frameTime();
      time.now += 0.001;
      pacer.waitForNextFrame(false, true);
    }
    ASSERT_EQ(time.waits.size(), 20u - FramePacer::kRestFrames + 1) << vsyncOn;
    for (double w : time.waits) EXPECT_DOUBLE_EQ(w, FramePacer::kRestTick);
    EXPECT_NEAR(game + pacer.frameTime(), time.now - start, 2 * kPeriod) << vsyncOn;
    // A touch ends the wait at once.
    time.inputAt = time.now + 0.03;
    pacer.waitForNextFrame(false, true);
    EXPECT_NEAR(time.now, time.inputAt, 1e-9);
    // The touch is presented, and the frames after follow the refresh again.
    time.waits.clear();
    pacer.frameTime();
    pacer.waitForNextFrame(true, false);
    const Frames after = run(pacer, time, 5, 0.004, vsyncOn ? vsync : noVsync);
    EXPECT_TRUE(time.waits.empty());
    for (std::size_t i = 2; i < after.starts.size(); ++i)
      EXPECT_NEAR(after.starts[i] - after.starts[i - 1], kPeriod, 1e-9) << vsyncOn;
  }
}

TEST(FramePacer, UsesTheDisplaysRefreshOr60HzWhenUnknown) {
  for (auto [hz, period] :
       {std::pair{144, 1.0 / 144}, std::pair{0, kPeriod}, std::pair{-1, kPeriod}})
    EXPECT_DOUBLE_EQ(FramePacer(hz, false).period(), period) << hz;
}

}  // namespace
}  // namespace app
