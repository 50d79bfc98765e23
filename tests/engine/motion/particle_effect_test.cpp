/*
 * Drives particle effects through a runtime in fixed time steps and checks how many particles
 * exist, where they are and how they are drawn. An effect is configured inside a build scope,
 * started by `play()` or on creation, and then emits, moves and expires its particles as frames
 * pass. A particle does not age or move in the frame that emits it, which is why many tests run
 * one frame for the birth and count steps from there. Most expected numbers come from cycle
 * length, burst times, lifetime and frame length.
 */
#include "engine/motion/particle_effect.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ParticleFixture : ::testing::Test {
  Runtime rt;

  /// An effect that does not start by itself; `setup` fills its fields before creation.
  ParticleEffect& effect(const std::function<void(ParticleEffect&)>& setup) {
    Runtime::BuildScope scope(rt);
    auto& e = rt.createObject("sparkles").addComponent<ParticleEffect>();
    // These defaults come before `setup` so that a test can override them. With no automatic start
    // and no steady emission, a test sees only the bursts it asked for.
    e.playOnAwake = false;
    e.emissionRate = 0.0f;
    setup(e);
    return e;
  }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) rt.frame(dt);
  }
};

TEST_F(ParticleFixture, BurstsFireOncePerCycleInTheFrameThatReachesTheirTime) {
  ParticleEffect& e = effect([](ParticleEffect& p) {
    // Each frame covers a half-open span of time, and the 10 s lifetime keeps expiry out of the
    // counts. The last frame runs from 1.25 s to 3.25 s and so meets the bursts at 1.5, 2.0, 2.5
    // and 3.0 s, adding 3 + 5 + 3 + 5 to the 13.
    p.duration = 1.0f;
    p.lifetime = 10.0f;
    p.bursts = {{0.0f, 5}, {0.5f, 3}};
  });
  e.play();
  frames(1, 0.25f);
  EXPECT_EQ(e.particles().size(), 5u);
  frames(1, 0.25f);  // [0.25, 0.5) does not hold 0.5
  EXPECT_EQ(e.particles().size(), 5u);
  frames(1, 0.25f);
  EXPECT_EQ(e.particles().size(), 8u);
  frames(1, 0.5f);  // over the end of the cycle: the next one's first burst
  EXPECT_EQ(e.particles().size(), 13u);
  frames(1, 2.0f);  // two whole cycles in one frame
  EXPECT_EQ(e.particles().size(), 13u + 3u + 5u + 3u + 5u);
}

TEST_F(ParticleFixture, ATiltedEmitterSpraysTheWayItLeansAsSeenFromTheCamera) {
  // A spray that follows the finger is tilted about x and y by the finger's angle.
  auto headingOf = [&](glm::vec3 euler) {
    ParticleEffect& e = effect([](ParticleEffect& p) {
      p.direction = 90.0f;
      p.spread = 0.0f;
      p.lifetime = 10.0f;
      p.bursts = {{0.0f, 1}};
    });
    e.transform().setEulerAngles(euler);
    e.play();
    frames(1);
    const glm::vec2 v = e.particles().at(0).velocity;
    return glm::vec2(glm::normalize(v));
  };
  auto expected = [](glm::vec3 euler) {
    // Turns the up direction in three dimensions, then drops z, as a camera looking along z sees
    // it. A tilt of 30 degrees about x and y gives about (0.25, 0.87) before normalising, so the
    // spray leans right of straight up.
    const glm::vec3 d = glm::quat(glm::radians(euler)) * glm::vec3(0, 1, 0);
    return glm::normalize(glm::vec2(d));
  };
  for (float theta : {30.0f, 135.0f, -150.0f, -60.0f}) {
    SCOPED_TRACE(theta);
    const glm::vec3 tilt(theta, theta, 0.0f);
    const glm::vec2 v = headingOf(tilt);
    EXPECT_NEAR(v.x, expected(tilt).x, 1e-3f);
    EXPECT_NEAR(v.y, expected(tilt).y, 1e-3f);
  }
  const glm::vec2 turned = headingOf({0, 0, 90});  // a plain turn about z
  EXPECT_NEAR(turned.x, -1.0f, 1e-4f);
  EXPECT_NEAR(turned.y, 0.0f, 1e-4f);
  // Here the turned direction has no x or y part left, and normalising it would divide by zero.
  // The heading must fall back to the untilted one, straight up.
  const glm::vec2 atCamera = headingOf({-90, 0, 0});  // pointing along z: untilted
  EXPECT_NEAR(atCamera.x, 0.0f, 1e-4f);
  EXPECT_NEAR(atCamera.y, 1.0f, 1e-4f);
}

TEST_F(ParticleFixture, AStalledFrameEmitsAFewCyclesAndDropsTheRest) {
  ParticleEffect& e = effect([](ParticleEffect& p) {
    p.duration = 0.0f;  // the shortest cycle
    // The lifetime outlasts the million-second frame and the particle cap is far above the
    // expected count, so the limit on cycles per frame is what decides the result.
    p.lifetime = 1e9f;
    p.maxParticles = 100000;
    p.bursts = {{0.0f, 1}};
  });
  e.play();
  frames(1, 1e6f);
  EXPECT_EQ(static_cast<int>(e.particles().size()), ParticleEffect::kMaxCyclesPerFrame + 2);
  // One more shortest cycle adds exactly one particle. Cycles left over from the stall must not be
  // made up in later frames.
  frames(1, ParticleEffect::kMinDuration);
  EXPECT_EQ(static_cast<int>(e.particles().size()), ParticleEffect::kMaxCyclesPerFrame + 3);
}

TEST_F(ParticleFixture, RateEmitsItsCountOverTimeAndMaxParticlesCaps) {
  ParticleEffect& e = effect([](ParticleEffect& p) {
    p.emissionRate = 30.0f;
    p.lifetime = 100.0f;
    p.duration = 100.0f;
    p.maxParticles = 40;
  });
  e.play();
  frames(60);
  // 30 per second for one second; the tolerance of one allows for rounding in the summed frame
  // times. A further second would make 60, but the cap holds the count at 40.
  EXPECT_NEAR(static_cast<int>(e.particles().size()), 30, 1);
  frames(60);
  EXPECT_EQ(e.particles().size(), 40u);
}

TEST_F(ParticleFixture, ParticlesExpireAtTheirLifetimeAndANonLoopingEffectEnds) {
  ParticleEffect& e = effect([](ParticleEffect& p) {
    p.loop = false;
    p.duration = 0.5f;
    p.lifetime = 1.0f;
    p.bursts = {{0.0f, 4}};
  });
  e.play();
  frames(1, 0.25f);
  EXPECT_EQ(e.particles().size(), 4u);
  frames(3, 0.25f);  // age 0.75, the cycle is over
  EXPECT_EQ(e.particles().size(), 4u);
  // The cycle ended at 0.5 s, yet the effect counts as playing while particles are still alive.
  // The next frame brings them to age 1.0, their lifetime, and both end together.
  EXPECT_TRUE(e.isPlaying());
  frames(1, 0.25f);
  EXPECT_TRUE(e.particles().empty());
  EXPECT_FALSE(e.isPlaying());
  frames(4, 0.25f);
  EXPECT_TRUE(e.particles().empty());  // no second cycle
}

TEST_F(ParticleFixture, StopEndsEmissionAndLetsParticlesLiveOutAndPlayStartsAgain) {
  ParticleEffect& e = effect([](ParticleEffect& p) {
    p.emissionRate = 60.0f;
    p.lifetime = 0.5f;
  });
  e.play();
  frames(10);
  e.stop();
  // Unlike an effect that runs out, a stopped one reports at once that it is not playing, even
  // with particles in the air.
  EXPECT_FALSE(e.isPlaying());
  const size_t alive = e.particles().size();
  EXPECT_GT(alive, 0u);
  frames(1);
  EXPECT_LE(e.particles().size(), alive);
  // With the frame before, this makes 31 frames, just over the 0.5 s lifetime, so even the
  // youngest particle is gone.
  frames(30);
  EXPECT_TRUE(e.particles().empty());
  e.play();
  e.play();  // while playing: nothing changes
  frames(10);
  EXPECT_TRUE(e.isPlaying());
  // Ten frames at 60 per second give about 10 particles; a second `play()` that doubled the
  // emission would give about 20.
  EXPECT_NEAR(static_cast<int>(e.particles().size()), 10, 1);
}

TEST_F(ParticleFixture, AtRestALoopStopsEmittingAndItsParticlesDieOutButAOneShotPlays) {
  rt.rest().setQuietSeconds(1.0f);
  auto sparkle = [](bool loop) {
    return [loop](ParticleEffect& p) {
      p.loop = p.playOnAwake = loop;  // a decoration, or a reward that code plays
      p.duration = 0.5f;
      p.lifetime = 0.8f;
      p.emissionRate = 30.0f;
      p.bursts = {{0.0f, 4}};
    };
  };
  ParticleEffect& ambient = effect(sparkle(true));
  // Four seconds cover the 1 s of quiet and the 0.8 s that the last particles live after emission
  // has ended.
  frames(60 * 4);
  EXPECT_TRUE(rt.rest().resting());
  EXPECT_TRUE(ambient.particles().empty());
  EXPECT_TRUE(ambient.isPlaying());  // still playing for whoever asks, only not emitting
  ParticleEffect& reward = effect(sparkle(false));
  reward.play();
  frames(1);
  // Only the burst shows after one frame: 30 per second over 1/60 s is half a particle, not yet a
  // whole one. The one-shot plays during rest without waking the loop beside it.
  EXPECT_EQ(reward.particles().size(), 4u);
  EXPECT_TRUE(ambient.particles().empty());
  rt.rest().wake();
  frames(30);
  EXPECT_FALSE(ambient.particles().empty());
}

TEST_F(ParticleFixture, ADecorationMovesAtTheAmbientRateAndWhatCodePlaysEveryFrame) {
  rt.rest().setAmbientRate(30.0f);
  auto drifting = [](ParticleEffect& p) {
    p.lifetime = 10.0f;
    p.bursts = {{0.0f, 3}};
    p.startSpeed = 1.0f;
  };
  ParticleEffect& decoration = effect([&](ParticleEffect& p) {
    // Both effects share the same fields and differ only in how they start, and that decides which
    // of them follows the ambient rate.
    drifting(p);
    p.playOnAwake = true;
  });
  ParticleEffect& stars = effect(drifting);
  stars.play();
  // At 30 steps per second the decoration may skip a frame, so two frames pass before the first
  // particle of each effect is read.
  frames(2);
  std::vector<int> moved(2, 0);
  glm::vec3 last[2] = {decoration.particles()[0].position, stars.particles()[0].position};
  for (int i = 0; i < 12; ++i) {
    frames(1);
    const ParticleEffect* e[2] = {&decoration, &stars};
    for (int k = 0; k < 2; ++k) {
      // Adds one for each frame in which the particle moved: 12 frames at 60 per second hold 6
      // steps at the ambient rate of 30.
      moved[k] += e[k]->particles()[0].position != last[k];
      last[k] = e[k]->particles()[0].position;
    }
  }
  EXPECT_EQ(moved, (std::vector<int>{6, 12}));
}

TEST_F(ParticleFixture, ParticlesFlyInWorldSpaceUnderGravityAndChangeOverLife) {
  ParticleEffect& e = effect([](ParticleEffect& p) {
    p.bursts = {{0.0f, 1}};
    p.duration = 10.0f;
    p.spread = 0.0f;
    p.direction = 0.0f;
    p.startSpeed = 2.0f;
    p.gravity = 4.0f;
    p.lifetime = 2.0f;
    p.startSize = 1.0f;
    p.endSize = 0.0f;
    p.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    p.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
  });
  Transform& t = e.transform();
  t.localPosition = {1.0f, 1.0f, 0.0f};
  t.setLocalEulerAngles({0.0f, 0.0f, 90.0f});  // the object turns the direction: up
  e.play();
  // This frame only emits the particle, at (1, 1). The two later frames move it, so moving the
  // object in between shows whether the particle is tied to it.
  frames(1, 0.5f);
  t.localPosition = {-3.0f, 0.0f, 0.0f};  // the particle stays behind
  frames(2, 0.5f);
  ASSERT_EQ(e.particles().size(), 1u);
  const ParticleEffect::Particle& p = e.particles()[0];
  // Velocity (0, 2) less 4 per second, two steps of 0.5 s: y += 0 (0.5 * 0) + (0.5 * -2).
  EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.position.y, 1.0f + 0.5f * 0.0f + 0.5f * -2.0f, 1e-5f);
  // At age 1.0 of a 2.0 s lifetime the particle is halfway, so size and colour are the midpoints
  // of their start and end values.
  EXPECT_FLOAT_EQ(e.sizeOf(p), 0.5f);
  EXPECT_EQ(e.colorOf(p), Color(0.5f, 0.0f, 0.5f, 0.5f));
}

TEST_F(ParticleFixture, TheSameSeedGivesTheSameParticles) {
  auto run = [this] {
    ParticleEffect& e = effect([](ParticleEffect& p) {
      p.bursts = {{0.0f, 20}};
      p.spread = 360.0f;
    });
    e.play();
    frames(3);
    std::vector<glm::vec3> out;
    for (auto& p : e.particles()) out.push_back(p.position);
    return out;
  };
  const auto first = run();
  EXPECT_EQ(first, run());
  // Guards the comparison above, which would also pass if the particles all sat in one spot.
  EXPECT_NE(first[0], first[1]);
}

int quadrantOf(glm::vec2 v) {
  // Numbers the quadrants 0 to 3: a negative x adds 1 and a negative y adds 2, so (-1, -1) gives
  // 3. Zero counts as positive.
  return (v.x < 0.0f ? 1 : 0) + (v.y < 0.0f ? 2 : 0);
}

TEST_F(ParticleFixture, AFullSpreadGoesEveryWayFromTheFirstParticleOfAnySeed) {
  // Returns a reference into the effect, which stays alive in the runtime, so the list can be read
  // after the call. Every call builds a new effect and starts the seed afresh.
  auto burst = [this](int seed, int count) -> const std::vector<ParticleEffect::Particle>& {
    ParticleEffect& e = effect([=](ParticleEffect& p) {
      p.seed = seed;
      p.bursts = {{0.0f, count}};
      p.spread = 360.0f;
    });
    e.play();
    frames(1);
    return e.particles();
  };
  for (int seed : {1, 2, 42, 0}) {
    int quadrant[4] = {};
    for (const auto& p : burst(seed, 24)) ++quadrant[quadrantOf(p.velocity)];
    for (int q = 0; q < 4; ++q) EXPECT_GE(quadrant[q], 1) << "seed " << seed << ", quadrant " << q;
  }
  // Small seeds are what scene files write; their first particles must not all leave alike.
  int firstQuadrants[4] = {};
  // Marks a quadrant instead of counting in it, so the sum below is the number of different
  // quadrants reached by eight first particles.
  for (int seed = 1; seed <= 8; ++seed) firstQuadrants[quadrantOf(burst(seed, 1)[0].velocity)] = 1;
  EXPECT_GE(firstQuadrants[0] + firstQuadrants[1] + firstQuadrants[2] + firstQuadrants[3], 3);
}

TEST_F(ParticleFixture, ANarrowSpreadStaysInItsConeTurnedWithTheObject) {
  struct Case {
    float direction, spread, objectTurn, expected;
  };
  // The expected heading is the direction plus the object's turn, as in 90 + 45 = 135, and a
  // particle may be off by half the spread: 20 degrees for a spread of 40.
  for (const Case& c : {Case{90.0f, 0.0f, 0.0f, 90.0f}, Case{0.0f, 0.0f, 0.0f, 0.0f},
                        Case{90.0f, 0.0f, 45.0f, 135.0f}, Case{-90.0f, 40.0f, 0.0f, -90.0f},
                        Case{0.0f, 60.0f, 180.0f, 180.0f}}) {
    ParticleEffect& e = effect([&c](ParticleEffect& p) {
      p.direction = c.direction;
      p.spread = c.spread;
      p.bursts = {{0.0f, 20}};
    });
    e.transform().setLocalEulerAngles({0.0f, 0.0f, c.objectTurn});
    e.play();
    frames(1);
    for (const auto& p : e.particles()) {
      const glm::vec2 along(std::cos(glm::radians(c.expected)), std::sin(glm::radians(c.expected)));
      // Rounding can push the dot product of two unit vectors slightly past 1, where `acos`
      // returns NaN, hence the clamp.
      const float off = glm::degrees(
          std::acos(glm::clamp(glm::dot(glm::normalize(p.velocity), along), -1.0f, 1.0f)));
      EXPECT_LE(off, 0.5f * c.spread + 0.01f)
          << "direction " << c.direction << ", turn " << c.objectTurn;
      EXPECT_NEAR(glm::length(p.velocity), e.startSpeed, 1e-4f);
    }
  }
}

TEST_F(ParticleFixture, EachParticleDrawsItsOwnSpeedSizeStartAndTint) {
  const std::vector<Color> tints = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
  ParticleEffect& e = effect([&](ParticleEffect& p) {
    p.bursts = {{0.0f, 40}};
    p.startSpeed = 2.0f;
    p.speedVariation = 0.5f;
    p.sizeVariation = 0.75f;
    p.emitArea = {4.0f, 2.0f};
    p.tints = tints;
  });
  e.transform().localPosition = {1.0f, -1.0f, 0.0f};
  e.play();
  frames(1, 1e-6f);  // born, not yet moved
  std::vector<int> used(tints.size());
  // Variation only reduces: speed lies between 2 * (1 - 0.5) = 1 and 2, scale between 1 - 0.75 =
  // 0.25 and 1. Both minimums start at the upper bound, so the checks after the loop fail if
  // nothing varies.
  float slowest = 2.0f, smallest = 1.0f;
  for (const auto& p : e.particles()) {
    // The emit area of 4 by 2 is centred on the object at (1, -1), so a birth lies within 2 in x
    // and 1 in y.
    EXPECT_LE(std::abs(p.position.x - 1.0f), 2.0f);
    EXPECT_LE(std::abs(p.position.y + 1.0f), 1.0f);
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 1.0f - 1e-4f);
    EXPECT_LE(speed, 2.0f + 1e-4f);
    slowest = std::min(slowest, speed);
    EXPECT_GE(p.scale, 0.25f);
    EXPECT_LE(p.scale, 1.0f);
    smallest = std::min(smallest, p.scale);
    const Color c = e.colorOf(p);
    ASSERT_TRUE(c == tints[0] || c == tints[1]) << c.x << " " << c.y;
    ++used[c == tints[0] ? 0 : 1];
  }
  EXPECT_LT(slowest, 1.5f);
  EXPECT_LT(smallest, 0.6f);
  EXPECT_GT(used[0], 5);
  EXPECT_GT(used[1], 5);
}

TEST_F(ParticleFixture, WobbleSwaysAboutThePathAndTwinklePulsesTheSize) {
  ParticleEffect& e = effect([](ParticleEffect& p) {
    p.bursts = {{0.0f, 6}};
    p.startSpeed = 0.0f;
    p.lifetime = 10.0f;
    p.wobble = 0.5f;
    p.wobbleRate = 1.0f;
    p.twinkle = 0.6f;
    p.twinkleRate = 1.0f;
    p.startSize = p.endSize = 1.0f;
  });
  e.play();
  frames(1, 1e-6f);
  float swayed = 0.0f, smallest = 1.0f, largest = 0.0f;
  // Twenty steps of 0.05 s make one second, a full period at rate 1. That samples the whole sway
  // and twinkle and should bring each particle back to x = 0.
  for (int i = 0; i < 20; ++i) {
    frames(1, 0.05f);
    for (const auto& p : e.particles()) {
      EXPECT_LE(std::abs(p.position.x), 1.0f + 1e-4f);  // twice the wobble at most
      swayed = std::max(swayed, std::abs(p.position.x));
      smallest = std::min(smallest, e.sizeOf(p));
      largest = std::max(largest, e.sizeOf(p));
    }
  }
  EXPECT_GT(swayed, 0.4f);
  // A twinkle of 0.6 takes the size down to 1 - 0.6 = 0.4 at most. The next two checks make sure
  // that the samples come near both ends.
  EXPECT_GE(smallest, 0.4f - 1e-4f);
  EXPECT_LT(smallest, 0.6f);
  EXPECT_GT(largest, 0.9f);
  for (const auto& p : e.particles()) EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);  // one whole sway
}

TEST_F(ParticleFixture, DrawsOneTintedSpriteQuadPerParticleInsideItsBounds) {
  auto texture = std::make_shared<Texture>(8, 4);
  auto sprite = Sprite::fromTexture(texture);
  sprite->rect = {4, 0, 4, 4};  // the right half
  ParticleEffect& e = effect([&](ParticleEffect& p) {
    p.sprite = sprite;
    p.bursts = {{0.0f, 3}};
    p.spread = 360.0f;
    p.startSize = p.endSize = 0.5f;
    p.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    p.endColor = p.startColor;
  });
  DrawList list;
  const Bounds none = e.bounds();
  e.draw(list);
  EXPECT_TRUE(list.vertices().empty());
  EXPECT_EQ(none.extents, glm::vec3(0.0f));

  e.play();
  frames(2, 0.1f);
  e.draw(list);
  // Each of the 3 particles is a quad of 4 vertices and 6 indices, and one shared texture lets
  // them go into a single batch.
  ASSERT_EQ(list.vertices().size(), 12u);
  EXPECT_EQ(list.indices().size(), 18u);
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, texture.get());
  Bounds box = e.bounds();
  box.extents += glm::vec3(1e-5f);  // centre and extents round the corners by an ulp
  for (const DrawVertex& v : list.vertices()) {
    EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
    // The sprite starts at pixel 4 of 8, so u must not fall below 0.5, or the left half of the
    // texture would show.
    EXPECT_GE(v.uv.x, 0.5f);
    EXPECT_TRUE(box.contains({v.position, 0.0f}));
  }
  EXPECT_GE(box.size().x, 0.5f);

  sprite->rect = {4, 0, 4, 2};  // twice as wide as high: drawn 0.5 by 0.25
  list.clear();
  // No frame runs in between, so the same particles are drawn again with the changed rectangle:
  // the width stays 0.5 and the height follows as 0.5 * 2 / 4 = 0.25.
  e.draw(list);
  const auto& v = list.vertices();
  EXPECT_NEAR(v[1].position.x - v[0].position.x, 0.5f, 1e-4f);
  EXPECT_NEAR(std::abs(v[2].position.y - v[1].position.y), 0.25f, 1e-4f);
}

TEST_F(ParticleFixture, PlayOnAwakeStartsOnCreationAndDeactivationClears) {
  ParticleEffect& e = effect([](ParticleEffect& p) {
    p.playOnAwake = true;
    p.emissionRate = 60.0f;
  });
  // Already playing before the first frame, since creation completes when the build scope in
  // `effect` closes.
  EXPECT_TRUE(e.isPlaying());
  frames(10);
  e.gameObject().SetActive(false);
  EXPECT_TRUE(e.particles().empty());
  EXPECT_FALSE(e.isPlaying());
  e.gameObject().SetActive(true);
  EXPECT_TRUE(e.isPlaying());
}

}  // namespace
}  // namespace eng
