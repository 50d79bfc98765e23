/*
 * Places objects with a known starting transform, attaches animation clips, advances a runtime by
 * chosen time steps and compares position, scale and rotation with worked-out values. The fixture
 * owns the runtime, which in turn holds the objects the tests refer to. Clips are filled in before
 * the build scope closes, because the transform at creation is the state that offsets are added to
 * and that a reset returns to. Some tests also set the runtime's rest period or ambient rate,
 * which decide when loops move.
 */
#include "engine/motion/object_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {

struct AnimationFixture : ::testing::Test {
  Runtime rt;

  /// An object at (1, 2, 3), scale 2, turned 10 degrees, animated by `clips`.
  ObjectAnimation& animate(std::vector<AnimationClip> clips) {
    Runtime::BuildScope scope(rt);  // fields are set before creation, as a scene load does
    GameObject& o = rt.createObject("animated");
    o.transform().localPosition = {1.0f, 2.0f, 3.0f};
    o.transform().localScale = glm::vec3(2.0f);
    o.transform().setLocalEulerAngles({0.0f, 0.0f, 10.0f});
    auto& a = o.addComponent<ObjectAnimation>();
    a.clips = std::move(clips);
    return a;
  }
};

TEST_F(AnimationFixture, EachMotionDrivesOnlyItsOwnPartOfTheTransform) {
  // The expected values follow from amplitude 0.5 and period 2 s. Bob and Wiggle add 0.5 to one
  // axis; Pulse multiplies x and y, 2 * (1 + 0.5) = 3; Swing adds 0.5 degrees; Spin adds its
  // amplitude once per period, so 0.5 / 4 = 0.125 degrees here.
  struct Case {
    AnimationMotion motion;
    glm::vec3 position;
    glm::vec3 scale;
    float degrees;
  };
  // A quarter period in: the wave is at its peak, a spin a quarter of its amplitude on.
  const std::vector<Case> cases = {
      {AnimationMotion::Bob, {1.0f, 2.5f, 3.0f}, glm::vec3(2.0f), 10.0f},
      {AnimationMotion::Wiggle, {1.5f, 2.0f, 3.0f}, glm::vec3(2.0f), 10.0f},
      {AnimationMotion::Pulse, {1.0f, 2.0f, 3.0f}, {3.0f, 3.0f, 2.0f}, 10.0f},
      {AnimationMotion::Swing, {1.0f, 2.0f, 3.0f}, glm::vec3(2.0f), 10.5f},
      {AnimationMotion::Spin, {1.0f, 2.0f, 3.0f}, glm::vec3(2.0f), 10.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.motion));
    ObjectAnimation& a = animate({{c.motion, 0.5f, 2.0f, 0.0f}});
    Transform& at = a.transform();
    rt.frame(0.5f);
    EXPECT_NEAR(at.localPosition.x, c.position.x, 1e-5f);
    EXPECT_NEAR(at.localPosition.y, c.position.y, 1e-5f);
    EXPECT_EQ(at.localPosition.z, c.position.z);
    EXPECT_NEAR(at.localScale.x, c.scale.x, 1e-5f);
    EXPECT_NEAR(at.localScale.y, c.scale.y, 1e-5f);
    EXPECT_EQ(at.localScale.z, c.scale.z);
    EXPECT_NEAR(at.localEulerAngles().z, c.degrees, 1e-3f);
    rt.destroy(a.gameObject());
  }
}

TEST_F(AnimationFixture, ClipsAddUpAndOthersMayWriteWhatNoClipDrives) {
  ObjectAnimation& a = animate(
      {{AnimationMotion::Bob, 0.5f, 2.0f, 0.0f}, {AnimationMotion::Bob, 0.25f, 2.0f, 0.0f}});
  rt.frame(0.25f);
  // Both clips drive only y, so an x written between two frames must survive the second. At 0.5 s,
  // a quarter period, the two peaks add up: 2 + 0.5 + 0.25 = 2.75.
  a.transform().localPosition.x = 7.0f;
  rt.frame(0.25f);
  EXPECT_NEAR(a.transform().localPosition.y, 2.75f, 1e-5f);
  EXPECT_EQ(a.transform().localPosition.x, 7.0f);
}

TEST_F(AnimationFixture, ResetRestoresTheCreatedStateAndRestartsTheClock) {
  ObjectAnimation& a = animate({{AnimationMotion::Pulse, 0.5f, 2.0f, 0.0f},
                                {AnimationMotion::Swing, 30.0f, 3.0f, 0.0f},
                                {AnimationMotion::Wiggle, 1.0f, 1.3f, 0.0f}});
  Transform& at = a.transform();
  const glm::quat rotation = at.localRotation;
  rt.frame(0.7f);
  a.setEnabled(false);
  a.reset();
  EXPECT_EQ(at.localPosition, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(at.localScale, glm::vec3(2.0f));
  EXPECT_EQ(at.localRotation, rotation);
  a.setEnabled(true);
  rt.frame(0.5f);  // a quarter of the pulse from the start, not from 0.7 s
  // The peak gives 2 * 1.5 = 3. A clock that had kept its 0.7 s would stand at 1.2 s, past half
  // the period, with the scale below 2.
  EXPECT_NEAR(at.localScale.x, 3.0f, 1e-5f);
}

TEST_F(AnimationFixture, DisabledItLeavesTheObjectWhereItIs) {
  ObjectAnimation& a = animate({{AnimationMotion::Bob, 0.5f, 2.0f, 0.0f}});
  rt.frame(0.3f);
  a.setEnabled(false);
  const glm::vec3 frozen = a.transform().localPosition;
  for (int i = 0; i < 10; ++i) rt.frame(0.1f);
  EXPECT_EQ(a.transform().localPosition, frozen);
}

TEST_F(AnimationFixture, AtRestWavesDieDownToTheCreatedStateAndASpinStopsWhereItIs) {
  rt.rest().setQuietSeconds(2.0f);
  ObjectAnimation& bob = animate(
      {{AnimationMotion::Bob, 0.5f, 0.7f, 0.1f}, {AnimationMotion::Pulse, 0.2f, 1.1f, 0.0f}});
  ObjectAnimation& spin = animate({{AnimationMotion::Spin, 90.0f, 1.0f, 0.0f}});
  const float kFrame = 1.0f / 60.0f;
  rt.frame(kFrame);
  float largestStep = 0.0f, lastY = bob.transform().localPosition.y;
  // 270 frames are 4.5 s: the 2 s of quiet, then time for the waves to die down.
  for (int i = 0; i < 60 * 4 + 30; ++i) {
    rt.frame(kFrame);
    largestStep = std::max(largestStep, std::abs(bob.transform().localPosition.y - lastY));
    lastY = bob.transform().localPosition.y;
  }
  EXPECT_TRUE(rt.rest().resting());
  EXPECT_EQ(bob.transform().localPosition, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(bob.transform().localScale, glm::vec3(2.0f));
  // 6.3 is just above two pi, so the bob's top speed is 0.5 * 6.3 / 0.7 = 4.5 units per second, or
  // 0.075 per frame, with 5 percent to spare. A sudden jump back to the created position could
  // exceed that.
  EXPECT_LT(largestStep, 0.5f * 6.3f / 0.7f * kFrame * 1.05f);  // never faster than the wave
  const glm::quat stopped = spin.transform().localRotation;
  for (int i = 0; i < 120; ++i) rt.frame(kFrame);
  EXPECT_EQ(spin.transform().localRotation, stopped);

  rt.rest().wake();  // a touch
  rt.frame(kFrame);
  EXPECT_NE(spin.transform().localRotation, stopped);
  EXPECT_NE(bob.transform().localPosition.y, 2.0f);
}

TEST_F(AnimationFixture, AtALowerAmbientRateLoopsMoveTogetherInItsSteps) {
  rt.rest().setAmbientRate(30.0f);
  ObjectAnimation& first = animate({{AnimationMotion::Bob, 0.5f, 0.7f, 0.0f}});
  rt.frame(1.0f / 60.0f);
  ObjectAnimation& later = animate({{AnimationMotion::Wiggle, 0.5f, 0.9f, 0.0f}});
  std::vector<int> moved;
  for (int i = 0; i < 12; ++i) {
    const glm::vec3 a = first.transform().localPosition, b = later.transform().localPosition;
    rt.frame(1.0f / 60.0f);
    // Two flags in one number: 2 if the first object moved, 1 if the later one did. So 3 means
    // both, and a lone 1 or 2 would show them out of step.
    moved.push_back((first.transform().localPosition != a) * 2 +
                    (later.transform().localPosition != b));
  }
  // Both in the same frames, every other one, though they started a frame apart.
  EXPECT_EQ(moved, (std::vector<int>{3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0}));
}

TEST_F(AnimationFixture, AClipWithoutAPeriodIsLoggedAndSkipped) {
  LogCapture log;
  ObjectAnimation& a = animate({{AnimationMotion::Bob, 0.5f, 0.0f, 0.0f}});
  rt.frame(0.3f);
  EXPECT_TRUE(log.contains("animated: ObjectAnimation: a clip with period 0"));
  // The exact comparison also rules out a division by the zero period, since a NaN would not equal
  // 2.
  EXPECT_EQ(a.transform().localPosition.y, 2.0f);
}

}  // namespace
}  // namespace eng
