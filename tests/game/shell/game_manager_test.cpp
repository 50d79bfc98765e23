/*
 * Checks the values the game state starts with, that loading scenes leaves them alone, and how the
 * splash panel and the character selection act on the running game. The flow tests fill a table
 * with functions that build a scene when it is opened, advance time by hand and read back which
 * scenes were loaded, in order.
 */
#include "game/state/game_manager.h"

#include "game/shell/selection_scene.h"
#include "game/shell/splash_panel.h"
#include "tests/game/shell/shell_fixture.h"

using namespace salon;

namespace shell_test {
namespace {

TEST(GameState, StartsWithCharacterThreeAndEverythingElseEmpty) {
  const GameManager fresh;
  EXPECT_EQ(fresh.sceneNumber, 0);
  EXPECT_EQ(fresh.Counter, 0);
  EXPECT_EQ(fresh.Environment, 0);
  EXPECT_EQ(fresh.characterCounter, 3);
  EXPECT_EQ(fresh.body, nullptr);
  EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
}

using GameStateFlow = ShellFixture;

TEST_F(GameStateFlow, SurvivesSceneLoadsUntouched) {
  GameManager& gm = GameManager::Instance();
  // Neither value is the starting 0, so a state made anew by a load would show.
  gm.sceneNumber = 5;
  gm.Counter = 4;
  open(Menu);
  rt.loadScene(Selection);
  run(kFrame);
  rt.loadScene(Menu);
  run(kFrame);
  EXPECT_EQ(&GameManager::Instance(), &gm);
  EXPECT_EQ(gm.sceneNumber, 5);
  EXPECT_EQ(gm.Counter, 4);
  EXPECT_EQ(gm.characterCounter, 3);
}

TEST_F(GameStateFlow, SplashOpensTheMainMenuAfterThreeSeconds) {
  scenes[Splash] = [](eng::Runtime& r) { r.createObject("splash").addComponent<SplashPanel>(); };
  open(Splash);
  // One frame short of three seconds; the next single frame has to load the menu.
  run(3.0f - kFrame);
  EXPECT_EQ(scene(), Splash);
  run(kFrame);
  EXPECT_EQ(scene(), Menu);
  EXPECT_EQ(loads, (std::vector<int>{Splash, Menu}));
}

TEST_F(GameStateFlow, TheLaterCharacterChoiceWinsInBothFields) {
  open(Selection);
  auto& selection = rt.createObject("selection").addComponent<SelectionScene>();
  selection.btnCalling(2);
  EXPECT_EQ(GameManager::Instance().Environment, 2);
  EXPECT_EQ(GameManager::Instance().characterCounter, 2);
  // The second choice is the lower number, so it must replace the first.
  selection.btnCalling(0);
  EXPECT_EQ(GameManager::Instance().Environment, 0);
  EXPECT_EQ(GameManager::Instance().characterCounter, 0);
}

}  // namespace
}  // namespace shell_test
