// The one place a station shows the chosen character's figure.

#include "game/figure/chosen_figure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/state/game_manager.h"

using namespace salon;

namespace {

struct ChosenFigure : ::testing::Test {
  void SetUp() override {
    // The game state is one object shared by the whole test program, so each test starts from
    // fresh values and not from the character the last test chose.
    GameManager::Instance() = GameManager{};
    for (int i = 0; i < 4; ++i) {
      figures.push_back(&rt.createObject("figure " + std::to_string(i)));
      // All start hidden, so a figure found active later was switched on by the call under test.
      figures.back()->SetActive(false);
    }
  }
  eng::LogCapture log;
  eng::Runtime rt;
  std::vector<eng::GameObject*> figures;
};

TEST_F(ChosenFigure, ShowsTheFigureOfTheCharacterTheGameStateNamesAndOnlyHer) {
  GameManager::Instance().characterCounter = 1;
  EXPECT_EQ(showChosenFigure(figures, "figures"), figures[1]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(figures[static_cast<size_t>(i)]->activeSelf(), i == 1);
  // The same counter picks from a list of another type: index 1 of two entries is "b".
  EXPECT_EQ(*chosenEntry(std::vector<std::string>{"a", "b"}, "hair"), "b");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ChosenFigure, ACharacterTheListLacksShowsNobodyWithOneLine) {
  // With four figures the valid indices are 0 to 3, so these are the nearest misses on either
  // side.
  for (int who : {-1, 4}) {
    GameManager::Instance().characterCounter = who;
    EXPECT_EQ(showChosenFigure(figures, "Station: CharacterCollection"), nullptr);
    EXPECT_EQ(log.count("Station: CharacterCollection has no entry " + std::to_string(who) +
                        " (it has 4)"),
              1);
  }
  for (eng::GameObject* figure : figures) EXPECT_FALSE(figure->activeSelf());
}

}  // namespace
