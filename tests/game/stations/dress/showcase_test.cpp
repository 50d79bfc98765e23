/*
 * Follows a dressed figure from the dressing room to the stage and checks that it is kept,
 * animated and removed at the right moments. The set-up adds a small stage scene beside the
 * fixture's own scenes; a helper then dresses the figure, marks it to be kept and loads that
 * stage. Both GameManager and the stage point to the kept figure, so removal has to clear both
 * pointers. Where the figure may be destroyed, the tests look it up in the runtime by its id
 * instead of using an old pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/stations/dress/final_scene.h"
#include "tests/game/stations/dress/dress_fixture.h"

using namespace salon;

namespace dress_test {
namespace {

struct Showcase : DressFixture {
  FinalScene* stage = nullptr;

  void SetUp() override {
    DressFixture::SetUp();
    // Runs when the stage scene is loaded, so `stage` is null before the first load and then
    // points to the latest one. The button starts hidden so that a test can see when it is shown.
    scenes[shell_test::Showcase] = [this](eng::Runtime& r) {
      stage = &r.createObject("FinalScene").addComponent<FinalScene>();
      stage->FinalBtn = &r.createObject("FinalBtn");
      stage->FinalBtn->SetActive(false);
    };
  }

  /// Dresses up, keeps the figure and walks it onto the stage; the figure's id.
  eng::ObjectId dressedOnStage() {
    open(shell_test::Dress);
    choose(2, 1);
    // The id is taken while the room still exists; it can be looked up later even when the figure
    // itself is gone.
    const eng::ObjectId figure = room->Body->id();
    room->CallingObjectTONOtDestroy();
    rt.loadScene(shell_test::Showcase);
    rt.frame(kFrame);
    return figure;
  }
  int figures() const {
    int n = 0;
    // Counts by name over all objects in the runtime, so a kept figure and the one a newly opened
    // room brings are both found.
    for (eng::GameObject* o : rt.objects()) n += o->name == "Body";
    return n;
  }
};

TEST_F(Showcase, TheKeptFigureComesOnStageDressedAndAloneAndLeavesWithForDestroying) {
  eng::GameObject* figure = rt.object(dressedOnStage());
  ASSERT_EQ(scene(), shell_test::Showcase);
  ASSERT_TRUE(figure);
  const eng::ObjectId id = figure->id();
  EXPECT_EQ(GameManager::Instance().body, figure);
  EXPECT_EQ(stage->body, figure);
  EXPECT_EQ(rt.find("Grid1"), nullptr);  // the room itself is gone
  EXPECT_FALSE(rt.find("BaseShirt"));    // the figure wears the dress it was given
  int worn = 0;
  // A child counts only if it is active and named "item", which leaves out the unworn items and
  // the figure's own layers. One remains: the dress picked with choose(2, 1).
  for (eng::Transform* t : figure->transform().children())
    worn += t->gameObject().activeSelf() && t->gameObject().name == "item";
  EXPECT_EQ(worn, 1);

  stage->ForDestroying();
  EXPECT_EQ(GameManager::Instance().body, nullptr);
  EXPECT_EQ(stage->body, nullptr);
  // Both pointers are cleared at once, but the object is only expected to be gone after a frame
  // has run.
  rt.frame(kFrame);
  EXPECT_FALSE(rt.object(id));
  stage->ForDestroying();  // a second tap has nothing left to remove
  EXPECT_TRUE(log.contains("FinalScene: no kept figure to remove"));
}

TEST_F(Showcase, LeavingTheStageAnyOtherWayTakesTheFigureAlongToo) {
  const eng::ObjectId figure = dressedOnStage();
  // ForDestroying is not called here: loading another scene must by itself remove the figure and
  // clear the pointer in GameManager.
  rt.loadScene(shell_test::Selection);
  run(0.25f);
  EXPECT_FALSE(rt.object(figure));
  EXPECT_EQ(GameManager::Instance().body, nullptr);
}

TEST_F(Showcase, KeepingAgainNeverLeavesTwoFigures) {
  open(shell_test::Dress);
  const eng::ObjectId first = room->Body->id();
  room->CallingObjectTONOtDestroy();
  room->CallingObjectTONOtDestroy();  // a second tap keeps the same one
  open(shell_test::Dress);            // back in the room without the showcase
  room->CallingObjectTONOtDestroy();
  rt.frame(kFrame);
  // The second room came with a Body of its own, so keeping that one has to destroy the figure
  // kept before.
  EXPECT_FALSE(rt.object(first));
  EXPECT_EQ(figures(), 1);
  EXPECT_EQ(GameManager::Instance().body, room->Body);
}

// Her moment comes first: she twirls and hops and lands where she stood, and the button waits
// until the moment is over.
TEST_F(Showcase, SheTwirlsAndLandsWhereSheStoodAndTheButtonWaitsForTheMomentToEnd) {
  const eng::ObjectId id = dressedOnStage();
  eng::GameObject* figure = rt.object(id);
  ASSERT_TRUE(figure);
  const glm::vec3 at = figure->transform().localPosition, scale = figure->transform().localScale;
  float narrowest = scale.x, highest = at.y;
  // Time starts at one frame, because dressedOnStage has already run one on the stage.
  for (float t = kFrame; t < FinalScene::kTwirlFrom + FinalScene::kTwirlSeconds; t += kFrame) {
    run(kFrame);
    narrowest = std::min(narrowest, figure->transform().localScale.x);
    highest = std::max(highest, figure->transform().localPosition.y);
  }
  run(kFrame);
  // The turn is made by the x scale, which goes from scale.x through zero to about -scale.x
  // halfway. The 0.9 here and the 0.8 for the hop leave room for frames that miss the exact peak.
  EXPECT_LT(narrowest, -0.9f * scale.x) << "a whole turn: her back to us halfway";
  EXPECT_GT(highest, at.y + 0.8f * FinalScene::kHop);
  // Compared exactly, not nearly: place and scale must be put back to their starting values, with
  // no small error left from the motion.
  EXPECT_EQ(figure->transform().localPosition, at);
  EXPECT_EQ(figure->transform().localScale, scale);
  EXPECT_FALSE(stage->FinalBtn->activeSelf());
  // Runs the rest of the delay less two frames, so rounding in the summed frame times can't reach
  // the limit early; the two frames below then cross it.
  run(FinalScene::kButtonDelay - (FinalScene::kTwirlFrom + FinalScene::kTwirlSeconds) - 2 * kFrame);
  EXPECT_FALSE(stage->FinalBtn->activeSelf());
  run(2 * kFrame);
  EXPECT_TRUE(stage->FinalBtn->activeSelf());
}

TEST_F(Showcase, EachStartMovesEnvironmentOnToTheNextCharacterButNeverPastTheLast) {
  // The index goes up by one at each start and stops at 3, so the last pair expects 3 to stay 3.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}};
  for (auto [before, after] : cases) {
    GameManager::Instance().Environment = before;
    open(shell_test::Showcase);
    EXPECT_EQ(GameManager::Instance().Environment, after) << before;
  }
}

TEST_F(Showcase, WithoutAKeptFigureTheStageStillShowsItsButton) {
  open(shell_test::Showcase);
  EXPECT_EQ(stage->body, nullptr);
  run(FinalScene::kButtonDelay);
  EXPECT_TRUE(stage->FinalBtn->activeSelf());
}

}  // namespace
}  // namespace dress_test
