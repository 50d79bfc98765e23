/*
 * Drives small scene helpers (a blinking child, a watcher of active objects, a follower, a finger
 * trail) through a real runtime in steps of 0.01 s, and compares what the scene shows after chosen
 * frames. Each test builds its objects first and then calls rt.frame, since the components do
 * their work inside frames or on being enabled. State that outlives a test is reset by the
 * fixtures: the random seed, the GameManager singleton and the installed input. The trail tests
 * feed scripted events before each frame, so that a result can be tied to a frame number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/motion/particle_effect.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "game/state/game_manager.h"
#include "game/support/blink_effect.h"
#include "game/support/check_active.h"
#include "game/support/obj_to_follow.h"
#include "game/support/star_particle.h"

using namespace salon;

namespace {

constexpr float kFrame = 1.0f / 100.0f;

struct Blink : ::testing::Test {
  eng::LogCapture log;
  eng::Runtime rt;
  eng::GameObject& hint = rt.createObject("hint");
  // The effect sits on the hint and blinks its child 0, so the ring has to be the first child.
  eng::GameObject& ring = rt.createObject("ring", &hint.transform());
  BlinkEffect* blink = nullptr;

  void SetUp() override {
    // Seeded before the effect is added, so that a length drawn while it wakes is repeatable too.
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
  // Returns only after `changes` flips, so the effect must be enabled and blinking. Timing starts
  // from zero at the call, so call it just as a phase begins or the first entry comes out short.
  std::vector<Phase> phases(int changes) {
    std::vector<Phase> out;
    bool shown = ring.activeSelf();
    // Read at the start of a phase: once the ring flips, `time` already holds the length drawn for
    // the next one.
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
  // The ring starts hidden and the phases alternate, so 400 changes give 200 of each kind.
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
    // A drawn wait of 0.505 s ends in frame 51, at 0.51 s, which is under 0.505 + 0.01. The 1e-4
    // absorbs the rounding of adding kFrame again and again.
    ASSERT_LT(p.seconds, p.drawn + kFrame + 1e-4f);
  }
  ASSERT_EQ(hidden.size(), 200u);
  ASSERT_EQ(shown.size(), 200u);
  // Fresh lengths spread over the whole range, not one length drawn once.
  EXPECT_EQ(std::set<float>(hidden.begin(), hidden.end()).size(), hidden.size());
  // The limits lie just inside the ends of each range: 0.53 is 6% of the way from 0.5 to 1. With
  // 200 even draws, missing such a tail has a chance of about 0.94^200, or a few in a million.
  EXPECT_LT(*std::min_element(hidden.begin(), hidden.end()), 0.53f);
  EXPECT_GT(*std::max_element(hidden.begin(), hidden.end()), 0.97f);
  EXPECT_LT(*std::min_element(shown.begin(), shown.end()), 0.11f);
  EXPECT_GT(*std::max_element(shown.begin(), shown.end()), 0.19f);
}

TEST_F(Blink, EnablingAgainStartsOneFreshCycleHidden) {
  phases(3);  // the ring is now shown
  ASSERT_TRUE(ring.activeSelf());
  // Restarts once through the object and once through the component, with no frame between. A
  // cycle that survived either one would run beside the new one.
  hint.SetActive(false);
  hint.SetActive(true);
  blink->setEnabled(false);
  blink->setEnabled(true);
  EXPECT_FALSE(ring.activeSelf());
  // One cycle, not two interleaved: every hidden phase still lasts its full length.
  for (const Phase& p : phases(40))
    if (!p.shown) {
      // A second cycle would flip the ring in the middle of a wait, so a hidden phase shorter than
      // the minimum gives it away.
      ASSERT_GE(p.seconds, BlinkEffect::kHiddenMin - 1e-4f);
    }
}

TEST(BlinkWithoutChild, SaysSoAndLeavesTheObjectAlone) {
  eng::LogCapture log;
  eng::Runtime rt;
  rt.createObject("bare").addComponent<BlinkEffect>();
  // Two seconds of frames, long enough for several blinks, so a message repeated by each cycle or
  // frame would push the count past 1.
  for (int i = 0; i < 200; ++i) rt.frame(kFrame);
  EXPECT_EQ(log.count("BlinkEffect: the object to blink has no child 0"), 1);
}

struct Watcher : ::testing::Test {
  eng::LogCapture log;
  eng::Runtime rt;
  // The counter lives in a singleton, so without a fresh one the counts of an earlier test would
  // carry over.
  void SetUp() override { GameManager::Instance() = GameManager{}; }
  int counter() const { return GameManager::Instance().Counter; }
};

TEST_F(Watcher, CountsEveryMemberFoundActiveInTheFirstActiveFrameAndNothingAfter) {
  auto& group = rt.createObject("Skirts");
  auto& listed = rt.createObject("listed");
  auto& first = rt.createObject("first", &group.transform());
  auto& second = rt.createObject("second", &group.transform());
  for (eng::GameObject* o : {&listed, &first, &second}) o->SetActive(false);
  auto& watch = group.addComponent<CheckActive>();
  // Two entries plus two children make 4, with `first` at index 2. The null entry keeps its place
  // and has to be tolerated by the scan.
  watch.Collection = {&listed, nullptr};  // the children follow the scene's own entries
  rt.frame(kFrame);
  ASSERT_EQ(watch.Collection.size(), 4u);
  EXPECT_EQ(watch.Collection[2], &first);
  // A frame that finds nobody active adds nothing and does not end the watch.
  EXPECT_EQ(counter(), 0);

  listed.SetActive(true);
  first.SetActive(true);
  rt.frame(kFrame);
  // Both became active before the same frame, so both count, with one log line each.
  EXPECT_EQ(counter(), 2);
  EXPECT_TRUE(watch.Chek);
  EXPECT_EQ(log.count("ActiveSkirts"), 2);

  // Activated after the watch has ended, so the count stays at 2.
  second.SetActive(true);
  for (int i = 0; i < 5; ++i) rt.frame(kFrame);
  EXPECT_EQ(counter(), 2);
}

TEST_F(Watcher, AMemberActiveFromTheStartCountsInTheFirstFrame) {
  auto& group = rt.createObject("Shoes");
  rt.createObject("worn", &group.transform());
  group.addComponent<CheckActive>();
  rt.frame(kFrame);
  EXPECT_EQ(counter(), 1);
}

TEST(Follower, StandsWhereItsObjectWasWhenTheSceneStartedAndStaysThere) {
  eng::Runtime rt;
  auto& target = rt.createObject("target");
  target.transform().localPosition = {2.0f, -1.5f, 0.5f};
  auto& parent = rt.createObject("parent");
  parent.transform().localPosition = {-4.0f, 3.0f, 0.0f};
  auto& follower = rt.createObject("follower", &parent.transform());
  follower.addComponent<ObjToFollow>().Obj = &target;
  rt.frame(kFrame);
  // Compares world positions: under the parent at (-4, 3, 0) the follower's local position has to
  // become (6, -4.5, 0.5).
  EXPECT_EQ(follower.transform().position(), glm::vec3(2.0f, -1.5f, 0.5f));
  target.transform().localPosition = {0.0f, 0.0f, 0.0f};
  rt.frame(kFrame);
  EXPECT_EQ(follower.transform().position(), glm::vec3(2.0f, -1.5f, 0.5f));
}

// A finger on the screen, scripted through SDL's event queue like a real one.
struct Trail : ::testing::Test {
  eng::Runtime rt;
  eng::ParticleEffect* effect = nullptr;
  eng::GameObject* stars = nullptr;

  void SetUp() override {
    eng::Screen::setSize(540, 960);
    eng::Input::install(rt);
    eng::Runtime::BuildScope scene(rt);  // the fields below are set before the effect wakes
    auto& cam = rt.createObject("Main Camera");
    cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
    // Half height 8 on a 960 pixel screen gives 60 pixels per world unit.
    cam.addComponent<eng::Camera>().orthographicSize = 8.0f;
    stars = &rt.createObject("FingerStars");
    effect = &stars->addComponent<eng::ParticleEffect>();
    effect->playOnAwake = false;
    effect->emissionRate = 60.0f;
    stars->addComponent<StarParticle>();
  }
  // Input was installed on `rt`, so it is reset here, while the runtime still exists.
  void TearDown() override { eng::Input::reset(); }

  // State sampled after a frame has run; element i of the returned vector belongs to frame i.
  struct Seen {
    bool playing;
    glm::vec2 at;
    bool particles;
  };
  /// Plays `script` and returns what the effect did in each frame up to `last`.
  std::vector<Seen> play(const std::string& script, long last) {
    std::string error;
    auto input = eng::InputScript::parse(script, error);
    EXPECT_TRUE(input) << error;
    std::vector<Seen> seen;
    for (long f = 0; f <= last && input; ++f) {
      // Fed before the frame runs, so an event scripted for frame 2 already shows in seen[2].
      input->feed(f);
      rt.frame(kFrame);
      seen.push_back({effect->isPlaying(), glm::vec2(stars->transform().position()),
                      !effect->particles().empty()});
    }
    return seen;
  }
};

TEST_F(Trail, APressStartsAtTheFingerADragLeadsAndAReleaseStopsWhereTheFingerLeft) {
  const auto seen = play(R"([
    {"frame": 2, "drag": {"from": [1, 2], "to": [3, -1], "frames": 10, "world": true}},
    {"frame": 20, "tap": {"world": [-2, 0.5]}}])",
                         24);
  // One pixel is 1/60, about 0.017 units, so 0.02 allows for fingers landing on whole pixels.
  auto near = [](glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 0.02f; };
  EXPECT_FALSE(seen[1].playing);
  EXPECT_TRUE(seen[2].playing);
  EXPECT_TRUE(near(seen[2].at, {1.0f, 2.0f}));
  EXPECT_TRUE(seen[7].playing);
  // Frame 7 is 5 of the 10 drag frames after frame 2: (1, 2) plus half of (2, -3) is (2, 0.5).
  EXPECT_TRUE(near(seen[7].at, {2.0f, 0.5f}));  // halfway along the drag
  EXPECT_FALSE(seen[13].playing);
  EXPECT_TRUE(near(seen[13].at, {3.0f, -1.0f}));
  EXPECT_TRUE(seen[13].particles);  // the last ones live out their lives
  EXPECT_TRUE(near(seen[19].at, {3.0f, -1.0f}));
  EXPECT_TRUE(seen[20].playing);  // a second press starts again at the new place
  EXPECT_TRUE(near(seen[20].at, {-2.0f, 0.5f}));
  EXPECT_FALSE(seen[22].playing);
  // The camera stands at z = -10; following the finger must not pull the stars off the plane z =
  // 0.
  EXPECT_EQ(stars->transform().position().z, 0.0f);
}

}  // namespace
