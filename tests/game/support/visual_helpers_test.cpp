#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/device.h"
#include "game/support/blink_effect.h"

namespace {

constexpr float kFrame = 1.0f / 100.0f;

struct Blink : ::testing::Test {
  eng::LogCapture log;
  eng::Runtime rt;
  eng::GameObject& hint = rt.createObject("hint");
  eng::GameObject& ring = rt.createObject("ring", &hint.transform());
  BlinkEffect* blink = nullptr;

  void SetUp() override {
    eng::Random::seed(2024);
    blink = &hint.addComponent<BlinkEffect>();
  }

  /// Runs until the ring has changed `changes` times; each phase as (ring shown, seconds, the
  /// `time` the effect drew for it).
  struct Phase {
    bool shown;
    float seconds;
    float drawn;
  };
  std::vector<Phase> phases(int changes) {
    std::vector<Phase> out;
    bool shown = ring.activeSelf();
    float drawn = blink->time;
    float since = 0.0f;
    while (static_cast<int>(out.size()) < changes) {
      rt.frame(kFrame);
      since += kFrame;
      if (ring.activeSelf() == shown) continue;
      out.push_back({shown, since, drawn});
      shown = ring.activeSelf();
      drawn = blink->time;
      since = 0.0f;
    }
    return out;
  }
};

TEST_F(Blink, HidesForHalfToOneSecondThenFlashesForATenthToAFifthWithFreshLengths) {
  EXPECT_FALSE(ring.activeSelf());  // hidden as soon as it is enabled
  const std::vector<Phase> cycle = phases(400);
  std::vector<float> hidden, shown;
  for (const Phase& p : cycle) {
    (p.shown ? shown : hidden).push_back(p.drawn);
    const float lo = p.shown ? BlinkEffect::kShownMin : BlinkEffect::kHiddenMin;
    const float hi = p.shown ? BlinkEffect::kShownMax : BlinkEffect::kHiddenMax;
    ASSERT_GE(p.drawn, lo);
    ASSERT_LE(p.drawn, hi);
    // A wait ends in the first frame that reaches it.
    ASSERT_GE(p.seconds, p.drawn - 1e-4f);
    ASSERT_LT(p.seconds, p.drawn + kFrame + 1e-4f);
  }
  ASSERT_EQ(hidden.size(), 200u);
  ASSERT_EQ(shown.size(), 200u);
  // Fresh lengths spread over the whole range, not one length drawn once.
  EXPECT_EQ(std::set<float>(hidden.begin(), hidden.end()).size(), hidden.size());
  EXPECT_LT(*std::min_element(hidden.begin(), hidden.end()), 0.53f);
  EXPECT_GT(*std::max_element(hidden.begin(), hidden.end()), 0.97f);
  EXPECT_LT(*std::min_element(shown.begin(), shown.end()), 0.11f);
  EXPECT_GT(*std::max_element(shown.begin(), shown.end()), 0.19f);
}

TEST_F(Blink, EnablingAgainStartsOneFreshCycleHidden) {
  phases(3);  // the ring is now shown
  ASSERT_TRUE(ring.activeSelf());
  hint.SetActive(false);
  hint.SetActive(true);
  blink->setEnabled(false);
  blink->setEnabled(true);
  EXPECT_FALSE(ring.activeSelf());
  // One cycle, not two interleaved: every hidden phase still lasts its full length.
  for (const Phase& p : phases(40))
    if (!p.shown) {
      ASSERT_GE(p.seconds, BlinkEffect::kHiddenMin - 1e-4f);
    }
}

TEST(BlinkWithoutChild, SaysSoAndLeavesTheObjectAlone) {
  eng::LogCapture log;
  eng::Runtime rt;
  rt.createObject("bare").addComponent<BlinkEffect>();
  for (int i = 0; i < 200; ++i) rt.frame(kFrame);
  EXPECT_EQ(log.count("BlinkEffect: no child to blink"), 1);
}

}  // namespace
