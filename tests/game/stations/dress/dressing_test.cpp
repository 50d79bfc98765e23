/*
 * Drives the dressing room by calling its component directly instead of tapping, and checks which
 * figure, palette, items and buttons are active afterwards. A test opens the room through the
 * fixture, makes choices by category and item index, and then reads active flags, the log and the
 * rewards played. The GameManager singleton carries the figure index and the count between steps.
 * Order matters: opening the room sets Counter to 0, so a test that needs a certain count writes
 * it after open, while the figure index is written before. Timed steps are moved on by running
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/support/check_active.h"
#include "tests/game/stations/dress/dress_fixture.h"

using namespace salon;

namespace dress_test {
namespace {

using Room = DressFixture;

TEST_F(Room, OpensWithTheChosenFigureAndTheCountStartedAfresh) {
  GameManager::Instance().characterCounter = 2;
  GameManager::Instance().Counter = 6;  // left by an earlier visit
  open(shell_test::Dress);
  EXPECT_EQ(GameManager::Instance().Counter, 0);
  // Checks the inactive figures as well as the chosen one, so a room that shows two at once fails.
  for (int k = 0; k < Dressing::kCharacters; ++k)
    EXPECT_EQ(room->CharacterCollection[static_cast<size_t>(k)]->activeSelf(), k == 2) << k;
}

TEST_F(Room, AFigureIndexOutOfRangeIsLoggedAndShowsNoFigure) {
  // One index lies below zero and the other past the end of the list, so both sides of the range
  // are tried.
  for (int k : {-1, 4}) {
    GameManager::Instance().characterCounter = k;
    open(shell_test::Dress);
    for (eng::GameObject* figure : room->CharacterCollection) EXPECT_FALSE(figure->activeSelf());
    // The message holds the index, so the second pass can't be satisfied by what the first one
    // logged.
    EXPECT_TRUE(log.contains("CharacterCollection has no entry " + std::to_string(k)));
  }
}

TEST_F(Room, ACategoryOpensItsOwnPaletteOnly) {
  open(shell_test::Dress);
  // The children of Grid2 stand in category order, so a child's index is its category number.
  const auto& palettes = room->Grid2->transform().children();
  // Category 1 comes second so that this pass also shows the earlier palette closing: index 4 was
  // open and must now be inactive.
  for (int c : {4, 1}) {
    room->Grid1Call(c);
    EXPECT_EQ(room->chosenNumber, c);
    for (int i = 0; i < kCategories; ++i)
      EXPECT_EQ(palettes[static_cast<size_t>(i)]->gameObject().activeSelf(), i == c);
  }
  room->Grid1Call(9);  // no such palette: none stays open
  for (eng::Transform* palette : palettes) EXPECT_FALSE(palette->gameObject().activeSelf());
  EXPECT_TRUE(log.contains("Grid2 has no child 9"));
}

// Category 0 goes over the base shirt and category 2 replaces it, so a choice in one clears the
// other. Category 1 replaces the base trousers, and no later choice brings them back.
TEST_F(Room, OverAndInsteadOfTheShirtTakeEachOtherOffAndTheTrousersGoForGood) {
  open(shell_test::Dress);
  choose(0, 1);
  EXPECT_TRUE(worn(0, 1));
  EXPECT_TRUE(room->BaseShirt->activeSelf());

  choose(2, 3);  // a dress replaces the shirt and whatever was over it
  EXPECT_TRUE(worn(2, 3));
  EXPECT_FALSE(room->BaseShirt->activeSelf());
  EXPECT_EQ(wearing(0), 0);

  choose(0, 2);  // a cardigan brings the shirt back and takes the dress off
  EXPECT_TRUE(worn(0, 2));
  EXPECT_EQ(wearing(0), 1);
  EXPECT_TRUE(room->BaseShirt->activeSelf());
  EXPECT_EQ(wearing(2), 0);

  // The choices so far came from categories 0 and 2, which leave the trousers alone; the first
  // pick from category 1 takes them off.
  EXPECT_TRUE(room->BaseTrouser->activeSelf());
  choose(1, 0);
  EXPECT_FALSE(room->BaseTrouser->activeSelf());
  for (int c = 0; c < kCategories; ++c)
    for (int i = 0; i < kItems; ++i) choose(c, i);
  EXPECT_FALSE(room->BaseTrouser->activeSelf());
  // Category 0 ends empty because the picks from category 2 came after it. Each other category
  // keeps just its last pick, which is item 3 for the dresses.
  for (int c = 0; c < kCategories; ++c) EXPECT_EQ(wearing(c), c == 0 ? 0 : 1) << c;
  EXPECT_TRUE(worn(2, 3));
}

TEST_F(Room, TheSameItemTwiceStaysOnAndCheersBothTimes) {
  open(shell_test::Dress);
  choose(3, 2);
  EXPECT_EQ(rewards(), std::vector<int>{1});
  choose(3, 2);
  // The second call gives 2 alone and not 1 and 2, so rewards() doesn't repeat what an earlier
  // call returned.
  EXPECT_EQ(rewards(), std::vector<int>{2});
  EXPECT_TRUE(worn(3, 2));
  EXPECT_EQ(wearing(3), 1);
}

// Nothing in this test raises the count after the pick. That is why 2 shows no button here, though
// it does in the next test, where a watcher turns it into 3.
TEST_F(Room, TheCountAtTheMomentOfAChoiceDecidesWhichButtonComes) {
  struct Case {
    int count;
    bool onwards;  // FirstFinalBtn
    bool done;     // finalBtn, with the final task's effect
  };
  const Case cases[] = {{2, false, false}, {3, true, false}, {4, false, false},
                        {5, false, false}, {6, false, true}, {7, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Opening again for each case gives a fresh room, so a button shown by the case before can't
    // pass for this one's.
    open(shell_test::Dress);
    GameManager::Instance().Counter = c.count;
    choose(4, 0);
    EXPECT_EQ(room->FirstFinalBtn->activeSelf(), c.onwards);
    EXPECT_EQ(room->finalBtn->activeSelf(), c.done);
    const std::vector<int> played = rewards();
    // The choice's own cheer is played too, so the final effect is counted among the entries
    // instead of comparing the whole list.
    EXPECT_EQ(std::count(played.begin(), played.end(), kFinalEffect), c.done ? 1 : 0);
  }
}

// A child who stops at three groups (or six) gets her button in the frame of the pick that
// made the count, once the watchers have counted it; a count that moves past three or six
// shows nothing more than the pick's own check did.
TEST_F(Room, APickThatMakesTheCountThreeOrSixShowsItsButtonInItsOwnFrame) {
  struct Case {
    int before;
    bool onwards;      // FirstFinalBtn
    int finalEffects;  // finalBtn comes with the final task's effect
  };
  // From 2 the pick makes the count 3 and the onwards button comes; from 3 the pick's own check
  // shows it although the count moves on to 4. In the same way 5 reaches 6, and 6 is seen before
  // it becomes 7. In both of those cases the final effect must be played once, not twice.
  const Case cases[] = {{2, true, 0}, {3, true, 0}, {4, false, 0}, {5, false, 1}, {6, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    GameManager::Instance() = GameManager{};  // she wears nothing yet
    open(shell_test::Dress);
    auto& watcher = rt.createObject("watcher").addComponent<CheckActive>();
    watcher.Collection = room->Collecins[4].CollectionOFITems;  // counts category 4 once
    // A frame passes with nothing worn before the count is set, so the pick below is the only
    // thing the watcher can count.
    rt.frame(kFrame);
    GameManager::Instance().Counter = c.before;
    choose(4, 1);
    EXPECT_EQ(GameManager::Instance().Counter, c.before + 1);
    EXPECT_EQ(room->FirstFinalBtn->activeSelf(), c.onwards);
    EXPECT_EQ(room->finalBtn->activeSelf(), c.finalEffects > 0);
    const std::vector<int> played = rewards();
    EXPECT_EQ(std::count(played.begin(), played.end(), kFinalEffect), c.finalEffects);
  }
}

TEST_F(Room, WhileTheCountStaysAtThreeEveryChoiceBringsTheOnwardButtonBack) {
  open(shell_test::Dress);
  GameManager::Instance().Counter = 3;
  choose(1, 2);
  // Changing panels hides the onwards button, which gives the next pick something to bring back
  // while the count is still 3.
  room->ChangeGRids();
  EXPECT_FALSE(room->FirstFinalBtn->activeSelf());
  choose(1, 3);
  EXPECT_TRUE(room->FirstFinalBtn->activeSelf());
  // Hidden by hand before the count moves to 4, so if the button were active afterwards, this last
  // pick must have shown it.
  room->FirstFinalBtn->SetActive(false);
  GameManager::Instance().Counter = 4;
  choose(1, 3);
  EXPECT_FALSE(room->FirstFinalBtn->activeSelf());
}

// The two moves run one after the other: at 0.5 s the first panel is out and the second has not
// started, at 0.75 s the second is between its ends, and at 1 s it is in place.
TEST_F(Room, TheFirstPanelLeavesThenTheSecondComesInHalfASecondEach) {
  open(shell_test::Dress);
  room->FirstFinalBtn->SetActive(true);
  room->ChangeGRids();
  EXPECT_FALSE(room->FirstFinalBtn->activeSelf());
  run(0.5f);
  EXPECT_FLOAT_EQ(room->GRid1->transform().localPosition.x, Dressing::kPanelOut);
  EXPECT_FLOAT_EQ(room->GRid3->transform().localPosition.x, Dressing::kPanelOut);
  run(0.25f);
  EXPECT_GT(room->GRid3->transform().localPosition.x, Dressing::kPanelOut);
  EXPECT_LT(room->GRid3->transform().localPosition.x, Dressing::kSecondPanelIn);
  run(0.25f);
  EXPECT_FLOAT_EQ(room->GRid3->transform().localPosition.x, Dressing::kSecondPanelIn);
}

TEST_F(Room, FinishingClearsThePanelsAndTheEndButtonsComeWithTheRainbowHalfASecondLater) {
  open(shell_test::Dress);
  room->finalBtn->SetActive(true);
  room->FinalScene();
  EXPECT_FALSE(room->finalBtn->activeSelf());
  // Stops one frame short of the half second, when nothing may show yet; the single frame after it
  // must bring both the buttons and the rainbow.
  run(0.5f - kFrame);
  EXPECT_FALSE(room->finalBtnCollection->activeSelf());
  EXPECT_FALSE(room->RainBow->isPlaying());
  run(kFrame);
  EXPECT_TRUE(room->finalBtnCollection->activeSelf());
  EXPECT_TRUE(room->RainBow->isPlaying());
  EXPECT_FLOAT_EQ(room->GRid3->transform().localPosition.x, Dressing::kPanelOut);
  EXPECT_FLOAT_EQ(room->Grid2->transform().localPosition.x, Dressing::kItemsOut);
}

TEST_F(Room, IndicesAndPiecesTheSceneLacksAreLoggedAndOnlyThatStepIsSkipped) {
  open(shell_test::Dress);
  choose(3, 9);  // no such item: the category is taken off
  EXPECT_EQ(wearing(3), 0);
  EXPECT_TRUE(log.contains("Collecins[3].CollectionOFITems has no entry 9"));

  GameManager::Instance().Counter = 3;
  choose(8, 0);  // no such category: the choice still counts
  EXPECT_TRUE(log.contains("Collecins has no entry 8"));
  EXPECT_TRUE(room->FirstFinalBtn->activeSelf());

  // Only categories 0 and 1 are left. A choice from category 0 also has to clear category 2, so
  // the missing entry is logged while the pick itself is still put on.
  room->Collecins.resize(2);  // a room built without category 2
  choose(0, 1);
  EXPECT_TRUE(worn(0, 1));
  EXPECT_TRUE(log.contains("Collecins has no entry 2"));

  sound->SingleSound.clear();
  room->Grid1Call(1);
  EXPECT_TRUE(log.contains("SingleSound has no entry 0"));
}

TEST_F(Room, WithoutASoundServiceTheChoicesStillDress) {
  open(shell_test::Dress);
  // The sound object is gone from this line on, so the fixture's `sound` pointer must not be used
  // in the rest of the test.
  rt.destroyImmediate(sound->gameObject());
  choose(5, 1);
  EXPECT_TRUE(worn(5, 1));
  EXPECT_TRUE(log.contains("SoundManager is missing"));
}

}  // namespace
}  // namespace dress_test
