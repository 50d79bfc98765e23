/*
 * Plays the loading screen on a clock the tests move by hand: the bar fills over four seconds, and
 * only then does a tap open the scene whose build index is in sceneNumber. The fixture builds the
 * screen each time Loading is opened, so its pointers are null before the first opening and
 * replaced at each later one. The network answer has to be set before opening.
 */
#include "game/shell/loading_scene.h"

#include "engine/ui/image.h"
#include "tests/game/shell/shell_fixture.h"

using namespace salon;

namespace shell_test {
namespace {

struct LoadingScreen : ShellFixture {
  LoadingScene* screen = nullptr;
  eng::GameObject* frame = nullptr;

  void SetUp() override {
    ShellFixture::SetUp();
    // The hook is static and this function holds a pointer to the fixture, so TearDown must clear
    // it before the fixture is gone.
    LoadingScene::networkReachable = [this] { return online; };
    scenes[Loading] = [this](eng::Runtime& r) {
      auto image = [&r](const char* name, bool enabled, eng::Transform* parent = nullptr) {
        auto& i = r.createObject(name, parent).addComponent<eng::Image>();
        i.setEnabled(enabled);
        return &i;
      };
      screen = &r.createObject("loading screen").addComponent<LoadingScene>();
      frame = &r.createObject("bar frame");
      // The bar is a child of the frame, so hiding the frame hides the bar with it.
      screen->fillBar = image("bar", true, &frame->transform());
      screen->loading = image("loading", true);
      screen->loadingOnline = image("loading online", false);
      screen->TapToContinue = image("tap", false);
    };
    GameManager::Instance().sceneNumber = Hair;
  }
  void TearDown() override { LoadingScene::networkReachable = nullptr; }

  float fill() const { return screen->fillBar->fillAmount; }
  bool online = false;
};

TEST_F(LoadingScreen, BarFillsInTwoHalvesAndTapsCountOnlyOnceItIsFull) {
  open(Loading);
  EXPECT_EQ(fill(), 0.0f);
  run(1.0f);
  EXPECT_FLOAT_EQ(fill(), 0.25f);
  // A tap while the bar is filling must be dropped, not saved up: no scene may open by itself
  // later.
  screen->CallingTapToContinue();
  run(1.0f);
  EXPECT_EQ(fill(), 0.5f);
  run(1.0f);
  EXPECT_FLOAT_EQ(fill(), 0.75f);
  // One frame short of four seconds, so the tap below is the last one that comes too early.
  run(1.0f - kFrame);
  screen->CallingTapToContinue();
  EXPECT_FALSE(screen->TapToContinueBool);
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_FALSE(screen->TapToContinue->enabled());

  run(kFrame);
  EXPECT_EQ(fill(), 1.0f);
  EXPECT_TRUE(screen->TapToContinueBool);
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_TRUE(screen->TapToContinue->enabled());
  EXPECT_FALSE(screen->loading->enabled());
  EXPECT_FALSE(screen->loadingOnline->enabled());
  EXPECT_EQ(loads, (std::vector<int>{Loading}));

  // Three taps before the next frame must still load the scene once, as the list of loads shows.
  for (int tap = 0; tap < 3; ++tap) screen->CallingTapToContinue();
  run(kFrame);
  EXPECT_EQ(scene(), Hair);
  EXPECT_EQ(loads, (std::vector<int>{Loading, Hair}));
}

TEST_F(LoadingScreen, TheOnlineLabelReplacesTheOtherOnlyWithANetwork) {
  for (bool reachable : {false, true}) {
    online = reachable;
    open(Loading);
    EXPECT_EQ(screen->loadingOnline->enabled(), reachable) << reachable;
    EXPECT_EQ(screen->loading->enabled(), !reachable) << reachable;
    run(2.0f);
    EXPECT_EQ(screen->loadingOnline->enabled(), reachable) << reachable;
    EXPECT_EQ(screen->loading->enabled(), !reachable) << reachable;
  }
}

TEST_F(LoadingScreen, ATargetWithoutASceneLeavesThePlayerOnTheLoadingScreen) {
  GameManager::Instance().sceneNumber = 42;
  open(Loading);
  run(4.0f);
  screen->CallingTapToContinue();
  run(kFrame);
  EXPECT_EQ(scene(), Loading);
  EXPECT_TRUE(log.contains("no scene at build index 42"));
}

}  // namespace
}  // namespace shell_test
