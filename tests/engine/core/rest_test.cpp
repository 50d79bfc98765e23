#include "engine/core/rest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/runtime.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames of kFrame until `seconds` have passed; the largest step of ambient() on the way.
float play(Rest& rest, float seconds) {
  float step = 0.0f, last = rest.ambient();
  for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
    rest.advance(kFrame);
    step = std::max(step, std::abs(rest.ambient() - last));
    last = rest.ambient();
  }
  return step;
}

TEST(Rest, AfterTheQuietSpellTheLoopsEaseToAStopAndATouchBringsThemBack) {
  Rest rest;
  rest.setQuietSeconds(5.0f);
  play(rest, 4.9f);
  EXPECT_EQ(rest.ambient(), 1.0f);
  // Smooth: no frame moves the loops by more than about twice the mean of a linear fade.
  EXPECT_LT(play(rest, 0.1f + Rest::kStopSeconds), 2.0f * kFrame / Rest::kStopSeconds);
  EXPECT_EQ(rest.ambient(), 0.0f);
  EXPECT_TRUE(rest.resting());
  play(rest, 60.0f);
  EXPECT_TRUE(rest.resting());

  rest.wake();
  rest.advance(kFrame);  // the frame of the touch moves already
  EXPECT_GT(rest.ambient(), 0.0f);
  EXPECT_FALSE(rest.resting());
  play(rest, Rest::kStartSeconds);
  EXPECT_EQ(rest.ambient(), 1.0f);
  play(rest, 4.5f);  // a whole quiet spell again from the touch
  EXPECT_EQ(rest.ambient(), 1.0f);
}

TEST(Rest, WakingKeepsItAwakeAndZeroNeverRests) {
  Rest rest;
  EXPECT_EQ(rest.quietSeconds(), 0.0f);  // the application says when
  rest.setQuietSeconds(1.0f);
  for (int i = 0; i < 600; ++i) {
    if (i % 30 == 0) rest.wake();
    rest.advance(kFrame);
  }
  EXPECT_EQ(rest.ambient(), 1.0f);
  rest.setQuietSeconds(0.0f);
  play(rest, 100.0f);
  EXPECT_EQ(rest.ambient(), 1.0f);
}

TEST(Rest, AtALowerAmbientRateTheLoopsMoveInWholeStepsThatAddUpToTheTime) {
  Rest rest;
  rest.setAmbientRate(30.0f);
  rest.setQuietSeconds(1.0f);
  double moved = 0.0;
  int steps = 0;
  std::vector<float> ambients;
  for (int i = 0; i < 180; ++i) {
    rest.advance(kFrame);
    if (rest.ambientStep() > 0.0) {
      EXPECT_NEAR(rest.ambientStep(), 1.0 / 30.0, 1e-9) << i;
      EXPECT_EQ(i % 2, 1) << "every other frame, from the second";
      ++steps;
      ambients.push_back(rest.ambient());
    } else if (!ambients.empty()) {
      EXPECT_EQ(rest.ambient(), ambients.back()) << "the fade waits for a step too";
    }
    moved += rest.ambientStep();
  }
  EXPECT_EQ(steps, 90);
  EXPECT_NEAR(moved, 3.0, 1e-9);
  EXPECT_TRUE(rest.resting());
}

TEST(Rest, AtALowerAmbientRateTheTouchThatEndsARestMovesTheLoopsInItsOwnFrame) {
  // The touch on a frame that completes an ambient step, and on one that does not.
  for (int late = 0; late < 2; ++late) {
    Rest rest;
    rest.setAmbientRate(30.0f);
    rest.setQuietSeconds(1.0f);
    play(rest, 5.0f + static_cast<float>(late) * kFrame);
    ASSERT_TRUE(rest.resting());
    rest.wake();
    rest.advance(kFrame);
    EXPECT_GT(rest.ambientStep(), 0.0) << late;
    EXPECT_GT(rest.ambient(), 0.0f) << late;
    rest.advance(kFrame);
    EXPECT_EQ(rest.ambientStep(), 0.0) << late << ": then every other frame again";
    rest.advance(kFrame);
    EXPECT_NEAR(rest.ambientStep(), 1.0 / 30.0, 1e-9) << late;
  }
}

TEST(Rest, TheRuntimeAdvancesItAndANewSceneWakesIt) {
  Runtime rt;
  rt.setBuildList({"a", "b"});
  rt.setSceneLoader([](Runtime&, const std::string&) { return true; });
  rt.rest().setQuietSeconds(1.0f);
  ASSERT_TRUE(rt.loadSceneNow(0));
  for (int i = 0; i < 180; ++i) rt.frame(kFrame);
  EXPECT_TRUE(rt.rest().resting());
  rt.loadScene(1);
  rt.frame(kFrame);
  rt.frame(kFrame);
  EXPECT_FALSE(rt.rest().resting());
}

}  // namespace
}  // namespace eng
