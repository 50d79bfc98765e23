/*
 * Checks how `NextSceneCalling` turns a press into a scene change: it stores the target in
 * `GameManager`, clicks, and half a second later loads the loading screen. The fixture's Selection
 * scene supplies the caller and a sound service, and the tests read clicks from the log and scene
 * changes from `loads`. The last test covers `BackKeyPress` with a button of its own.
 */
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "game/shell/back_key_press.h"
#include "game/shell/next_scene_calling.h"
#include "game/support/sound_manager.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/game/telemetry/spool.h"

using namespace salon;

namespace shell_test {
namespace {

struct Navigation : ShellFixture {
  SpoolFixture spool;
  NextSceneCalling* nav = nullptr;

  void SetUp() override {
    ShellFixture::SetUp();
    // Clips without sound: each click then leaves one "no clip" line behind to count.
    scenes[Selection] = [this](eng::Runtime& r) {
      auto& sound = r.createObject("sound");
      auto& sm = sound.addComponent<SoundManager>();
      sm.effectSource = &sound.addComponent<eng::AudioSource>();
      sm.SingleSound = {nullptr, nullptr};
      nav = &r.createObject("nav").addComponent<NextSceneCalling>();
    };
    open(Selection);
  }
  int clicks() const { return log.count("playOneShot: no clip"); }
};

TEST_F(Navigation, StartReportsTheSceneAsLevelEnd) {
  run(kFrame);
  auto events = spool.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], eng::analytics::kEventLevelEnd);
  EXPECT_EQ(events[0]["params"],
            nlohmann::ordered_json({{eng::analytics::kParameterLevelName, "Selection"}}));
}

TEST_F(Navigation, TwoQuickPressesClickTwiceAndLoadOnceWithTheLaterTarget) {
  run(kFrame);
  nav->SelectAscene(Hair);
  run(0.25f);
  nav->SelectAscene(Makeup);
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(GameManager::Instance().sceneNumber, Makeup);
  // The first press is due at 0.5 s and the second at 0.75 s. After 4 + 3 frames the scene still
  // stands; the eighth brings the loading screen, with Makeup as the target. The extra second
  // below passes the second due time and must show no further load.
  run(0.25f - kFrame);
  EXPECT_EQ(scene(), Selection);
  run(kFrame);
  EXPECT_EQ(scene(), Loading);
  run(1.0f);
  EXPECT_EQ(loads, (std::vector<int>{Selection, Loading}));
}

TEST_F(Navigation, TheTargetIsStoredUnchecked) {
  nav->SelectAscene(42);
  EXPECT_EQ(GameManager::Instance().sceneNumber, 42);
}

TEST_F(Navigation, APendingCallDiesWithItsScene) {
  nav->SelectAscene(Hair);
  // The scene is replaced while the call is still waiting. The runs below go well past its half
  // second, so a call that survived would show up as Loading in `loads`.
  rt.loadScene(Menu);
  run(kFrame);
  run(1.0f);
  EXPECT_EQ(scene(), Menu);
  EXPECT_EQ(loads, (std::vector<int>{Selection, Menu}));
}

TEST_F(Navigation, WithoutASoundServiceThePressStillNavigates) {
  // This builder points `nav` at a caller in a scene with no `SoundManager`, so the press meets
  // the missing service.
  scenes[Spa] = [this](eng::Runtime& r) {
    nav = &r.createObject("nav").addComponent<NextSceneCalling>();
  };
  rt.loadScene(Spa);
  run(kFrame);
  nav->SelectAscene(Dress);
  run(0.5f);
  EXPECT_TRUE(log.contains("SoundManager is missing"));
  EXPECT_EQ(scene(), Loading);
}

TEST_F(Navigation, RateOpensTheStorePageOfThisApplication) {
  nav->rate_us();
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines()[0].text, "rate");
  const std::string expected = std::string(eng::Device::storeHost()) + "/store/apps/details?id=" +
                               eng::urlEncode(eng::Device::applicationId());
  EXPECT_TRUE(log.contains(expected));
}

// The back key presses a station's home button as a finger would, and only while it can be
// pressed: a hidden or locked home leaves the key doing nothing.
TEST_F(Navigation, TheBackKeyPressesTheHomeButtonWhileItCanBePressed) {
  eng::Input::install(rt);
  auto& home = rt.createObject("Home");
  auto& button = home.addComponent<eng::Button>();
  home.addComponent<BackKeyPress>();
  int pressed = 0;
  button.addListener([&] { ++pressed; });
  auto backKey = [&] {
    std::string error;
    auto script = eng::InputScript::parse(
        "[{\"frame\": " + std::to_string(rt.frameCount()) + ", \"key\": \"escape\"}]", error);
    ASSERT_TRUE(script) << error;
    for (int i = 0; i < 3; ++i) {
      script->feed(rt.frameCount());
      rt.frame(kFrame);
    }
  };
  backKey();
  EXPECT_EQ(pressed, 1);
  // The two blocks are tried one at a time: first locked but visible, then hidden but unlocked.
  // Setting `interactable` back to true leaves hiding as the one reason the last key does nothing.
  button.interactable = false;
  backKey();
  home.SetActive(false);
  button.interactable = true;
  backKey();
  EXPECT_EQ(pressed, 1);
  eng::Input::reset();
}

}  // namespace
}  // namespace shell_test
