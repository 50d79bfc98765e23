// The hint that comes back when a child waits: steps in order, the first she can act on, shown
// after the wait and put on its target, hidden when the step moves on.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/support/idle_hint.h"

using namespace salon;

namespace {

// At 50 frames a second the 5 s wait is 250 frames, and script frame 150 falls at 3 s.
constexpr float kFrame = 1.0f / 50.0f;

// Fixture with a camera, a canvas and one IdleHint. Tests add steps in order of priority and then
// let time pass through wait(), which also keeps the frame count that scripted touches are timed
// by.
struct Waiting : ::testing::Test {
  eng::Runtime rt;
  eng::GameObject* canvas = nullptr;
  IdleHint* idle = nullptr;
  std::optional<eng::InputScript> input;
  // Counts the frames run by wait() alone; a frame run directly on the runtime would put the
  // script out of time.
  long frame = 0;

  void SetUp() override {
    eng::Screen::setSize(540, 960);
    eng::Input::install(rt);
    auto& cam = rt.createObject("Main Camera");
    cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
    // Shows 17.78 units of height and, at 540 x 960, 10 across, so props within 5 units sideways
    // and 8.89 up or down are on screen.
    cam.addComponent<eng::Camera>().orthographicSize = 8.89f;
    canvas = &rt.createObject("Canvas");
    canvas->addComponent<eng::Canvas>();
    idle = &rt.createObject("Hints").addComponent<IdleHint>();
  }
  // Input is shared by the process and was installed on this test's runtime, so it is reset before
  // that runtime goes.
  void TearDown() override { eng::Input::reset(); }

  // Starts hidden, so a hint found active was shown by the component. With a parent it rides on
  // its control; without one it is an object of the world.
  eng::GameObject& hint(const char* name, eng::GameObject* parent = nullptr) {
    auto& h = rt.createObject(name, parent ? &parent->transform() : nullptr);
    h.SetActive(false);
    return h;
  }
  // A step's target on the canvas, placed in canvas units; it can be acted on while it is active,
  // interactable and on screen.
  eng::GameObject& control(const char* name, glm::vec2 at) {
    auto& c = rt.createObject(name, &canvas->transform());
    c.transform().localPosition = glm::vec3(at, 0.0f);
    c.addComponent<eng::Image>();
    c.addComponent<eng::Button>();
    return c;
  }
  // A step's target in the world, placed in world units; its enabled collider is what makes it one
  // she can act on.
  eng::GameObject& prop(const char* name, glm::vec2 at) {
    auto& p = rt.createObject(name);
    p.transform().localPosition = glm::vec3(at, 0.0f);
    p.addComponent<eng::CircleCollider2D>();
    return p;
  }
  void step(eng::GameObject& h, eng::GameObject& when, glm::vec3 offset = glm::vec3(0.0f),
            eng::GameObject* done = nullptr) {
    idle->Steps.push_back({&h, &when, offset, done});
  }
  /// Frames for `seconds`, with the scripted finger (if any) fed as it comes.
  void wait(float seconds) {
    // Adding a half rounds to the nearest frame. Plain truncation could turn 4.9 s, 245 frames,
    // into 244 when the float division lands just below.
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) {
      // Fed before the frame runs, so the frame sees the finger it is scripted to have.
      if (input) input->feed(frame);
      rt.frame(kFrame);
      ++frame;
    }
  }
  // Scripts a drag from `world` to the world's centre. `from` is counted from the start of the
  // test, not from this call.
  void touchAt(long from, glm::vec2 world, int frames) {
    std::string error;
    input = eng::InputScript::parse(R"([{"frame": )" + std::to_string(from) +
                                        R"(, "drag": {"from": [)" + std::to_string(world.x) + "," +
                                        std::to_string(world.y) + R"(], "to": [0, 0], "frames": )" +
                                        std::to_string(frames) + R"(, "world": true}}])",
                                    error);
    ASSERT_TRUE(input) << error;
  }
};

TEST_F(Waiting, TheFirstStepSheCanActOnShowsItsHintAfterTheWaitAndNotBefore) {
  auto& gone = control("Gone", {0, 0});
  gone.SetActive(false);
  auto& locked = control("Locked", {0, 100});
  locked.getComponent<eng::Button>()->interactable = false;
  auto& away = control("Away", {2000, 0});  // slid off the screen
  auto& used = prop("Used", {1, 1});
  used.getComponent<eng::Collider2D>()->setEnabled(false);
  auto& next = control("Next", {300, -600});
  auto& nextHint = hint("NextHint", &next);
  auto& unused = hint("Unused");
  // Each of these fails for a different reason: inactive, not interactable, off the screen,
  // collider off. They share one hint, so any of them being picked would show it.
  for (eng::GameObject* skipped : {&gone, &locked, &away, &used}) step(unused, *skipped);
  step(nextHint, next);

  // The two waits end at 4.9 s and 5.1 s, on either side of the 5 s wait.
  wait(4.9f);
  EXPECT_FALSE(nextHint.activeSelf());
  wait(0.2f);
  EXPECT_TRUE(nextHint.activeSelf());
  EXPECT_FALSE(unused.activeSelf());
  EXPECT_EQ(nextHint.transform().localPosition, glm::vec3(0.0f)) << "a hint on its control stays";
}

TEST_F(Waiting, AFingerOnTheScreenStartsTheWaitAgain) {
  auto& next = control("Next", {300, -600});
  auto& nextHint = hint("NextHint", &next);
  step(nextHint, next);
  // The finger is down from 3.0 s to 3.2 s and starts on empty screen, so a touch need not hit a
  // control to count. The hint is then due at 8.2 s: 5.5 s is too early, though past the first 5
  // s, and 8.3 s is enough.
  touchAt(150, {-3, 5}, 10);  // at 3 s, for a fifth of a second
  wait(5.5f);
  EXPECT_FALSE(nextHint.activeSelf());
  wait(2.8f);  // 5 s after the finger left
  EXPECT_TRUE(nextHint.activeSelf());
}

TEST_F(Waiting, AHintOfTheWorldStandsOnItsTargetAndHidesWhenTheStepMovesOn) {
  auto& slice = prop("Slice", {-1, -5});
  auto& sliceHint = hint("SliceHint");
  sliceHint.transform().localPosition = {9, 30, 0};  // parked by its tool
  auto& bottle = control("Bottle", {-300, -500});
  auto& bottleHint = hint("BottleHint", &bottle);
  step(sliceHint, slice, {0.2f, 0.2f, 0.0f});
  step(bottleHint, bottle);

  // Both steps can be acted on, so only their order decides which hint shows.
  wait(5.1f);
  ASSERT_TRUE(sliceHint.activeSelf());
  EXPECT_FALSE(bottleHint.activeSelf());
  EXPECT_NEAR(glm::distance(sliceHint.transform().position(), glm::vec3(-0.8f, -4.8f, 0.0f)), 0,
              1e-4f);
  slice.transform().localPosition = {0, -5, 0};  // a tween carries it: the hint goes along
  wait(0.1f);
  EXPECT_NEAR(sliceHint.transform().position().x, 0.2f, 1e-4f);

  slice.getComponent<eng::Collider2D>()->setEnabled(false);  // placed
  wait(0.1f);
  EXPECT_FALSE(sliceHint.activeSelf()) << "the hint it showed goes with its step";
  EXPECT_FALSE(bottleHint.activeSelf()) << "the next step waits afresh";
  // The bottle's wait began when the slice was placed, a tenth of a second before the last checks,
  // so its hint comes only now although nobody has touched the screen since the start.
  wait(5.0f);
  EXPECT_TRUE(bottleHint.activeSelf());
}

TEST_F(Waiting, AStepWhoseDoneHasBeenActiveIsOverForGood) {
  auto& blush = control("Blush", {-300, -800});
  auto& blushHint = hint("BlushHint", &blush);
  auto& lips = control("Lips", {0, -800});
  auto& lipsHint = hint("LipsHint", &lips);
  auto& blushPalette = hint("BlushPalette");  // opened by the blush button
  step(blushHint, blush, glm::vec3(0.0f), &blushPalette);
  step(lipsHint, lips);
  wait(5.1f);
  EXPECT_TRUE(blushHint.activeSelf());
  // Five frames open are enough for the step to be noted as done. The blush button can still be
  // pressed afterwards, so only that memory keeps its hint from coming back.
  blushPalette.SetActive(true);
  wait(0.1f);
  blushPalette.SetActive(false);  // and closed again: blush has been tried
  wait(5.1f);
  EXPECT_FALSE(blushHint.activeSelf());
  EXPECT_TRUE(lipsHint.activeSelf());
}

TEST_F(Waiting, AHintTheSceneShowsIsLeftShownAndNothingAppliesWithoutSteps) {
  auto& next = control("Next", {300, -600});
  auto& nextHint = hint("NextHint", &next);
  // Shown by the scene before the component acts, so the component never counts it as its own and
  // leaves it on when the step ends.
  nextHint.SetActive(true);
  step(nextHint, next);
  wait(5.2f);
  next.SetActive(false);  // the step ends
  wait(0.1f);
  EXPECT_TRUE(nextHint.activeSelf()) << "not this component's to hide";
  idle->Steps.clear();
  wait(6.0f);  // no step: nothing to show, nothing to fail
}

}  // namespace
