// The makeup table's controller and its area watchers, on the small table of makeup_fixture.h:
// choosing tools and colours, areas reaching their targets, the back button, the button that
// leads on, and the scene data that is out of range.

#include <cmath>

#include "engine/core/log.h"
#include "game/canvas/mask_raster.h"
#include "tests/game/stations/makeup/makeup_fixture.h"

using namespace salon;

namespace makeup_test {
namespace {

glm::vec3 worldOf(const GameObject* o) {
  return o->transform().position();
}

::testing::AssertionResult near(glm::vec3 got, glm::vec3 want) {
  if (glm::all(glm::lessThanEqual(glm::abs(got - want), glm::vec3(0.001f))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

TEST_F(MakeupTest, StartShowsTheChosenFigureOnly) {
  run(kFrame);
  EXPECT_EQ(MakeUpScene2::instance, stage);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(active(stage->CharacterCollection[i]), i == 2) << i;
}

TEST_F(MakeupTest, ToolPanelLeavesBeforeThePaletteArrives) {
  run(kFrame);
  stage->Grid1Calling(Lashes);
  EXPECT_EQ(stage->ChosemItem, Lashes);
  EXPECT_TRUE(active(&colourPanel->transform().child(Lashes)->gameObject()));
  run(0.5f);
  EXPECT_FLOAT_EQ(localY(toolPanel), MakeUpScene2::kToolPanelHidden);
  EXPECT_FLOAT_EQ(localY(colourPanel), MakeUpScene2::kColourPanelHidden);
  run(0.5f);
  EXPECT_FLOAT_EQ(localY(colourPanel), MakeUpScene2::kColourPanelShown);
}

// Each tool: its area takes the colour, becomes paintable and starts over from the new picture,
// its watcher is armed again, its brush comes in and can be held; only the lipstick brush takes
// on the picture of the swatch just pressed.
TEST_F(MakeupTest, AColourGivesTheToolsAreaAFreshCanvasAndBringsItsBrush) {
  const glm::vec3 brushAt[] = {
      {-4.28f, -0.97f, 0.0f}, {-4.28f, 0.04f, 0.0f}, {-4.28f, -0.97f, 0.0f}};
  run(kFrame);
  for (int tool : {Blush, Lipstick, Lashes}) {
    SCOPED_TRACE(tool);
    Area& a = areas[tool];
    a.watcher->chek = false;
    const auto before = a.canvas->drawingTexture;
    choose(tool, 2);

    EXPECT_TRUE(a.collider->enabled());
    EXPECT_NE(a.canvas->drawingTexture, before);
    EXPECT_EQ(a.renderer->material().getTexture("_MainTex"), a.canvas->drawingTexture);
    EXPECT_EQ(a.canvas->clearPixels, colours[tool][2]->getTexture("_MainTex")->pixels());
    EXPECT_EQ(a.canvas->transparentPixels(), 16 * 8) << "it starts transparent again";
    EXPECT_TRUE(a.watcher->chek);
    EXPECT_EQ(stage->LastObjectOperated, a.object);
    EXPECT_EQ(stage->ChosenTool, brushes[tool]);
    EXPECT_TRUE(brushes[tool]->getComponent<ToolDrag>()->AllowToDrag);
    EXPECT_TRUE(near(worldOf(brushes[tool]), brushAt[tool]));
    const auto& picture = brushes[tool]->getComponent<eng::SpriteRenderer>()->sprite;
    if (tool == Lipstick)
      EXPECT_EQ(picture, swatches[tool][2]->getComponent<eng::Image>()->sprite);
    else
      EXPECT_EQ(picture, brushPicture);
    stage->MainGridCallings();
    run(1.0f);
  }
}

TEST_F(MakeupTest, TheLipstickKeepsItsPictureWithoutAFocusedPicture) {
  run(kFrame);
  stage->Grid1Calling(Lipstick);
  run(1.0f);
  stage->BtnCall(1);  // nothing has the focus
  auto* picture = brushes[Lipstick]->getComponent<eng::SpriteRenderer>();
  EXPECT_EQ(picture->sprite, brushPicture);
  EXPECT_TRUE(log.contains("the picture of the pressed swatch is missing"));
  EXPECT_EQ(areas[Lipstick].canvas->clearPixels,
            colours[Lipstick][1]->getTexture("_MainTex")->pixels())
      << "the rest goes on";

  swatches[Lipstick][0]->getComponent<eng::Image>()->sprite = nullptr;
  events->SetSelectedGameObject(swatches[Lipstick][0]);
  stage->BtnCall(0);
  EXPECT_EQ(picture->sprite, brushPicture);
}

TEST_F(MakeupTest, TheBackButtonSendsTheBrushAwayAndTheToolPanelReturnsOnlyAfterThePalette) {
  run(kFrame);
  choose(Blush, 0);
  stage->CAlllingNxtBTn();
  ASSERT_TRUE(active(&stage->Gridbtn->gameObject()));

  stage->MainGridCallings();
  EXPECT_FALSE(active(&stage->Gridbtn->gameObject()));
  EXPECT_FALSE(areas[Blush].collider->enabled());
  EXPECT_FALSE(active(&colourPanel->transform().child(Blush)->gameObject()));
  EXPECT_FALSE(brushes[Blush]->getComponent<ToolDrag>()->AllowToDrag);
  run(0.5f);
  EXPECT_FLOAT_EQ(localY(colourPanel), MakeUpScene2::kColourPanelHidden);
  EXPECT_FLOAT_EQ(localY(toolPanel), MakeUpScene2::kToolPanelHidden) << "not before the palette";
  EXPECT_TRUE(near(worldOf(brushes[Blush]), MakeUpScene2::kBrushAway));
  run(0.5f);
  EXPECT_FLOAT_EQ(localY(toolPanel), MakeUpScene2::kToolPanelShown);
}

// Painted through the real pointer and ray cast: the paint stays after the back button, and the
// area can no longer be painted until a colour is chosen for it again.
TEST_F(MakeupTest, AfterTheBackButtonTheAreaKeepsItsPaintButCannotBePainted) {
  run(kFrame);
  choose(Blush, 1);
  Area& a = areas[Blush];
  stroke(a.centre + glm::vec2(-0.6f, 0.0f), a.centre + glm::vec2(0.6f, 0.0f));
  const long painted = 16 * 8 - a.canvas->transparentPixels();
  ASSERT_GT(painted, 0);
  const auto paint = a.canvas->pixels;

  stage->MainGridCallings();
  run(1.0f);
  stroke(a.centre + glm::vec2(-0.9f, 0.3f), a.centre + glm::vec2(0.9f, -0.3f));
  EXPECT_EQ(a.canvas->pixels, paint);

  choose(Blush, 1);
  stroke(a.centre + glm::vec2(-0.6f, 0.0f), a.centre + glm::vec2(0.6f, 0.0f));
  EXPECT_LT(a.canvas->transparentPixels(), 16 * 8) << "paintable again";
}

TEST_F(MakeupTest, AnAreaDoneAgainInANewColourShowsTheBackButtonButCountsOnce) {
  run(kFrame);
  choose(Lipstick, 0);
  report(areas[Lipstick], -60.0f);
  EXPECT_TRUE(active(&stage->Gridbtn->gameObject()));
  EXPECT_EQ(stage->Counter, 1);

  stage->Gridbtn->gameObject().SetActive(false);
  events->SetSelectedGameObject(swatches[Lipstick][1]);
  stage->BtnCall(1);
  report(areas[Lipstick], -60.0f);
  EXPECT_TRUE(active(&stage->Gridbtn->gameObject()));
  EXPECT_EQ(stage->Counter, 1);
  EXPECT_EQ(log.count("ho gya"), 2);
}

// Every first completion of a different area is one call of CalingFinalBtn; the third shows
// the button that leads on, which stays whatever comes later.
TEST_F(MakeupTest, TheButtonThatLeadsOnComesWithTheThirdDifferentArea) {
  run(kFrame);
  const int order[] = {Lashes, Blush, Lashes, Lipstick, Blush};
  const int counts[] = {1, 2, 2, 3, 3};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    choose(order[i], i % 3);
    report(areas[order[i]], -100.0f);
    EXPECT_EQ(stage->Counter, counts[i]);
    EXPECT_EQ(active(stage->FinalBTn), counts[i] == 3);
    stage->MainGridCallings();
    run(1.0f);
  }
}

TEST_F(MakeupTest, AWatcherFiresAtItsTargetOnceUntilArmedAgainAndCountsOnlyItsFirstFiring) {
  run(kFrame);  // the watchers arm themselves as the scene starts
  Area& a = areas[Blush];
  for (float quiet : {-49.9f, 0.0f, std::nanf("")}) report(a, quiet);
  EXPECT_FALSE(active(&stage->Gridbtn->gameObject()));
  EXPECT_EQ(stage->Counter, 0);

  report(a, -50.0f);
  EXPECT_TRUE(active(&stage->Gridbtn->gameObject()));
  EXPECT_TRUE(a.watcher->chek1);
  EXPECT_EQ(stage->Counter, 1);
  stage->Gridbtn->gameObject().SetActive(false);
  report(a, -90.0f);
  EXPECT_FALSE(active(&stage->Gridbtn->gameObject())) << "disarmed";

  a.watcher->chek = true;
  report(a, -70.0f);
  EXPECT_TRUE(active(&stage->Gridbtn->gameObject()));
  EXPECT_EQ(stage->Counter, 1) << "the second firing does not count";
  EXPECT_TRUE(log.contains("-70"));

  a.object->SetActive(false);
  a.watcher->chek = true;
  a.object->SetActive(true);
  report(a, -100.0f);
  EXPECT_FALSE(a.watcher->chek) << "listening again once enabled";
}

// Out-of-range scene data: a clear line, and that one operation is skipped.
TEST_F(MakeupTest, IndicesOutsideTheSceneListsAreLoggedAndSkipped) {
  run(kFrame);
  stage->Grid1Calling(3);  // three palettes
  run(1.0f);
  EXPECT_TRUE(log.contains("Grid2 has no child 3"));
  EXPECT_EQ(stage->ChosemItem, 0);
  EXPECT_FLOAT_EQ(localY(toolPanel), MakeUpScene2::kToolPanelShown);

  stage->BtnCall(3);  // blush has three colours
  EXPECT_TRUE(log.contains("BlushOnCollection has no entry 3"));
  EXPECT_FALSE(areas[Blush].collider->enabled());
  EXPECT_FALSE(brushes[Blush]->getComponent<ToolDrag>()->AllowToDrag);

  log.clear();
  stage->ChosemItem = 5;  // a tool index outside the table: only the sound
  stage->BtnCall(0);
  EXPECT_FALSE(log.contains("MakeUpScene2"));
  for (const Area& a : areas) EXPECT_FALSE(a.collider->enabled());

  sounds->SingleSound.resize(1);
  stage->ChosemItem = Blush;
  stage->BtnCall(0);
  EXPECT_TRUE(log.contains("SingleSound has no entry 1"));
  EXPECT_TRUE(areas[Blush].collider->enabled()) << "the colour is still given";
}

TEST_F(MakeupTest, TheInstanceEndsWithItsSceneAndWatchersCarryOnWithoutIt) {
  run(kFrame);
  rt.destroyImmediate(stage->gameObject());
  EXPECT_EQ(MakeUpScene2::instance, nullptr);
  report(areas[Blush], -100.0f);
  EXPECT_TRUE(log.contains("MaskingColorCompleted: MakeUpScene2 is missing"));
  EXPECT_TRUE(areas[Blush].watcher->chek1);
}

// A handler that picks another colour for the area in the middle of a coverage report, that is
// in the middle of the line of stamps that raised it.
class ChangesColourWhileReported : public eng::Component {
 public:
  MakeUpScene2* stage = nullptr;
  int colour = 0;
  int calls = 0;
  void handle(float) {
    if (calls++ == 0) stage->BtnCall(colour);
  }
};

// Choosing a new colour re-initialises the area's canvas while a stroke may be going on: the
// stroke goes on painting in the buffers of the new picture, whatever its size (the sanitizer
// build checks that nothing reads or writes freed memory).
TEST_F(MakeupTest, ANewColourDuringAStrokeRestartsTheCanvasSafely) {
  colours[Blush].push_back(colourMaterial({250, 10, 10, 255}, 64, 24));
  colours[Blush].push_back(colourMaterial({10, 250, 10, 255}, 8, 4));
  stage->BlushOnCollection = colours[Blush];
  run(kFrame);
  choose(Blush, 3);
  Area& a = areas[Blush];
  a.canvas->SetBrushSize(1);  // a stamp on every cell of a line: reports inside the line
  auto& changer = a.object->addComponent<ChangesColourWhileReported>();
  changer.stage = stage;
  changer.colour = 4;
  a.canvas->OnPrecentageAlphaChange.subscribe(changer, &ChangesColourWhileReported::handle);

  mouse(SDL_MOUSEBUTTONDOWN, a.centre + glm::vec2(-0.9f, -0.4f));
  rt.frame(kFrame);
  mouse(SDL_MOUSEMOTION, a.centre + glm::vec2(0.9f, 0.4f));
  rt.frame(kFrame);
  ASSERT_GE(changer.calls, 1);
  EXPECT_EQ(a.canvas->texWidth, 8) << "re-initialised inside the line of stamps";
  EXPECT_EQ(a.canvas->transparentPixels(), salon::MaskRaster::countTransparent(a.canvas->pixels));

  stage->BtnCall(3);  // and between two frames of the same stroke
  for (glm::vec2 to : {glm::vec2(-0.9f, 0.4f), glm::vec2(0.5f, -0.3f), glm::vec2(0.0f, 0.0f)}) {
    mouse(SDL_MOUSEMOTION, a.centre + to);
    rt.frame(kFrame);
  }
  mouse(SDL_MOUSEBUTTONUP, a.centre);
  rt.frame(kFrame);

  EXPECT_EQ(a.canvas->texWidth, 64);
  EXPECT_EQ(a.canvas->pixels.size(), 64u * 24u * 4u);
  EXPECT_EQ(a.canvas->transparentPixels(), salon::MaskRaster::countTransparent(a.canvas->pixels));
  EXPECT_LT(a.canvas->transparentPixels(), 64 * 24) << "the stroke goes on in the new colour";
  EXPECT_EQ(a.canvas->drawingTexture->pixels(), a.canvas->pixels);
}

}  // namespace
}  // namespace makeup_test
