/*
 * Runs tweens on a Runtime and checks where they land, in which frame they end and when their
 * callbacks run. A test starts a tween through the static functions, optionally chains onComplete
 * or ease, and then advances time with frame(). The fixture's note() builds callbacks that append
 * a tag to `completed`, so that list records both how often and in what order tweens finished. End
 * values are mostly compared exactly, because a finished tween must sit on its target and not
 * merely near it.
 */
#include "engine/motion/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TweenFixture : ::testing::Test {
  Runtime rt;
  // These members are initialised in declaration order: the runtime must come before the object it
  // creates, and the object before its transform.
  GameObject& object = rt.createObject("o");
  Transform& t = object.transform();
  std::vector<std::string> completed;

  std::function<void()> note(std::string tag) {
    return [this, tag] { completed.push_back(tag); };
  }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
  }
};

TEST_F(TweenFixture, EndsExactlyOnTargetAtItsDurationWithSixtyHertzFrames) {
  t.localPosition = {0.1f, 0.2f, 0.3f};
  Tween::move(object, {0.7f, -1.3f, 2.9f}, 0.5f).onComplete(note("done"));
  // 29 frames are about 0.483 s, just short of 0.5. The 30th must finish the tween even if the
  // summed float steps fall a hair below the duration.
  frames(29);
  EXPECT_TRUE(completed.empty());
  EXPECT_NE(t.localPosition.x, 0.7f);
  frames(1);
  EXPECT_EQ(t.localPosition, glm::vec3(0.7f, -1.3f, 2.9f));
  EXPECT_EQ(completed, std::vector<std::string>{"done"});
  frames(10);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(TweenFixture, EndsInTheFirstFrameThatReachesItsDurationWithOddFrameTimes) {
  struct Case {
    float seconds;
    std::vector<float> dts;  // the tween must end on the last one
  };
  // The first row sums to 0.416 s before its last step and 0.506 after it. Rows such as seven
  // steps of 0.1 for 0.7 land on the duration only up to float rounding, and must not need an
  // extra frame.
  const std::vector<Case> cases = {
      {0.5f, {0.07f, 0.013f, 0.1f, 0.033f, 0.2f, 0.09f}},     {0.7f, {0.7f}},
      {0.7f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},     {0.3f, {2.0f}},
      {1.0f / 3.0f, {1.0f / 9.0f, 1.0f / 9.0f, 1.0f / 9.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    completed.clear();
    t.localPosition = {};
    Tween::moveY(object, 4.2f, c.seconds, Space::Local).onComplete(note("done"));
    // Plays every step but the last, so the checks that follow catch a tween that ends too early.
    for (size_t i = 0; i + 1 < c.dts.size(); ++i) rt.frame(c.dts[i]);
    EXPECT_TRUE(completed.empty());
    EXPECT_NE(t.localPosition.y, 4.2f);
    rt.frame(c.dts.back());
    EXPECT_EQ(t.localPosition.y, 4.2f);
    EXPECT_EQ(completed.size(), 1u);
  }
}

TEST_F(TweenFixture, CallbacksOfTweensEndingTogetherRunInStartOrder) {
  GameObject& a = rt.createObject("a");
  GameObject& b = rt.createObject("b");
  // The durations 0.3, 0.2 and 0.25 all lie inside the single 0.5 s frame. Sorted by end time, a
  // would come first; the order expected is that of starting.
  Tween::moveX(b, 1.0f, 0.3f).onComplete(note("b-first"));
  Tween::scale(a, glm::vec3(2.0f), 0.2f).onComplete(note("a-second"));
  Tween::value(object, 0.0f, 1.0f, 0.25f, {}).onComplete([&] {
    completed.push_back("o-third");
    // Started inside the Tweens phase: it only counts time from the next frame on.
    Tween::moveX(object, 1.0f, 0.0f).onComplete(note("chained"));
  });
  frames(1, 0.5f);
  EXPECT_EQ(completed, (std::vector<std::string>{"b-first", "a-second", "o-third"}));
  frames(1);
  EXPECT_EQ(completed.back(), "chained");
}

TEST_F(TweenFixture, OneAxisTweenLeavesTheOtherAxesToOthers) {
  t.localPosition = {1.0f, 2.0f, 3.0f};
  Tween::moveY(object, 8.0f, 0.5f);
  frames(10);
  // Written from outside while the tween runs. A tween that stored the whole position would put x
  // back to 1.
  t.localPosition.x = 5.0f;
  frames(20);
  EXPECT_EQ(t.localPosition, glm::vec3(5.0f, 8.0f, 3.0f));
}

TEST_F(TweenFixture, WorldAndLocalMovesUnderAMovedScaledParent) {
  GameObject& parent = rt.createObject("parent");
  parent.transform().localPosition = {10.0f, 0.0f, 0.0f};
  parent.transform().localScale = glm::vec3(2.0f);
  t.setParent(&parent.transform(), false);

  Tween::moveX(object, 4.0f, 0.5f, Space::World);
  frames(30);
  // The parent sits at x = 10 with scale 2, so world 4 means local (4 - 10) / 2 = -3. The local
  // move to 4 further down gives world 10 + 2 * 4 = 18.
  EXPECT_FLOAT_EQ(t.position().x, 4.0f);
  EXPECT_FLOAT_EQ(t.localPosition.x, -3.0f);

  Tween::moveLocal(object, {4.0f, 1.0f, 0.0f}, 0.5f);
  frames(30);
  EXPECT_EQ(t.localPosition, glm::vec3(4.0f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(t.position().x, 18.0f);
}

TEST_F(TweenFixture, RunsWhileItsObjectIsInactive) {
  object.SetActive(false);
  Tween::scale(object, glm::vec3(0.5f), 0.5f).onComplete(note("done"));
  frames(30);
  EXPECT_EQ(t.localScale, glm::vec3(0.5f));
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(TweenFixture, DiesWithItsObjectWithoutItsCallback) {
  GameObject& other = rt.createObject("other");
  Tween early = Tween::moveX(object, 1.0f, 0.5f).onComplete(note("early"));
  Tween late = Tween::value(other, 0.0f, 1.0f, 0.5f, {}).onComplete(note("late"));
  frames(10);
  rt.destroy(object);
  frames(1);
  EXPECT_FALSE(early.running());
  EXPECT_TRUE(late.running());
  // Together with the 11 frames before, this makes 29, so the next frame would complete `late`.
  // Destroying its object now must still win over the callback.
  frames(18);
  // Destroyed in the very frame it would have ended in.
  rt.destroy(other);
  frames(5);
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(late.running());
}

TEST_F(TweenFixture, AKilledTweenStopsWhereItIsWithoutItsCallback) {
  Tween up = Tween::moveY(object, 76.0f, 0.5f).onComplete(note("up"));
  frames(5);
  up.kill();
  const float where = t.localPosition.y;
  // Makes sure the tween had really moved the object before it was killed, or the checks below
  // would prove little.
  EXPECT_GT(where, 0.0f);
  t.localPosition.y = 0.0f;  // what a newer move writes stays
  frames(40);
  EXPECT_EQ(t.localPosition.y, 0.0f);
  EXPECT_FALSE(up.running());
  EXPECT_TRUE(completed.empty());
}

TEST_F(TweenFixture, DefaultEasingIsQuadraticOutAndLinearIsAvailable) {
  float eased = -1.0f, linear = -1.0f;
  Tween::value(object, 2.0f, 4.0f, 1.0f, [&](float v) { eased = v; });
  Tween::value(object, 2.0f, 4.0f, 1.0f, [&](float v) { linear = v; }).ease(Ease::Linear);
  // Half of the 1 s duration has passed, so the linear tween is halfway from 2 to 4, at 3.
  frames(2, 0.25f);
  EXPECT_FLOAT_EQ(eased, 3.5f);  // 2 + 2 * (1 - (1 - 0.5)^2)
  EXPECT_FLOAT_EQ(linear, 3.0f);
}

TEST_F(TweenFixture, ZeroOrInvalidDurationEndsInTheFrameItStarts) {
  Tween::moveX(object, 3.0f, 0.0f).onComplete(note("zero"));
  Tween::moveY(object, 3.0f, -1.0f).onComplete(note("negative"));
  // Comparisons with NaN are false, so a plain test for elapsed time reaching the duration would
  // never end this tween.
  Tween::moveZ(object, 3.0f, std::numeric_limits<float>::quiet_NaN()).onComplete(note("nan"));
  frames(1);
  EXPECT_EQ(t.localPosition, glm::vec3(3.0f));
  EXPECT_EQ(completed.size(), 3u);
}

TEST(TweenRuntime, EachRuntimeAdvancesItsOwnTweens) {
  auto first = std::make_unique<Runtime>();
  GameObject& a = first->createObject("a");
  Tween::moveX(a, 1.0f, 0.1f);
  // The runtime is destroyed while its tween is unfinished; the second runtime must start with
  // none of that state.
  first.reset();  // its tweens go with it
  Runtime second;
  GameObject& b = second.createObject("b");
  bool done = false;
  Tween::moveX(b, 1.0f, 0.1f).onComplete([&] { done = true; });
  // 7 frames are about 0.117 s, enough for a tween of 0.1 s.
  for (int i = 0; i < 7; ++i) second.frame(kFrame);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace eng
