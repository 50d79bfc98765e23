// A character's look: what the record keeps and refuses, and a figure wearing what was kept.

#include "game/figure/figure_look.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/assets.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/figure/character_figure.h"
#include "game/state/look.h"

using namespace salon;

namespace {

// Each call makes its own texture and sprite, so the tests can tell two sprites apart by pointer
// alone; the name is there for reading.
std::shared_ptr<eng::Sprite> sprite(const std::string& name) {
  auto s = eng::Sprite::fromTexture(std::make_shared<eng::Texture>(4, 8));
  s->name = name;
  return s;
}

TEST(LookRecord, KeepsALayerAsGivenAndRefusesWhatDoesNotFit) {
  eng::LogCapture log;
  Look look;
  // One byte of alpha for each pixel: a layer of 3 x 2 needs exactly 6.
  const std::vector<std::uint8_t> alpha(6, 200);
  EXPECT_TRUE(look.keepFace(1, "makeup/lips_red", 3, 2, alpha));
  EXPECT_EQ(look.faceLayer(1)->alpha, alpha);
  EXPECT_TRUE(look.faceLayer(1)->painted());
  EXPECT_FALSE(look.faceLayer(0)->painted());

  // One row for each call that must be refused, with the text its log line has to contain. The
  // layer numbers that fit are 0 to 2, one for each face layer of a figure. The row of 0 x 2
  // brings 0 bytes, which agrees with its size, so only the empty size can be at fault. The row of
  // 4096 x 4096 brings far too few bytes as well, yet the line expected is the one about its size.
  struct Bad {
    int layer, width, height;
    std::size_t bytes;
    const char* line;
  };
  for (const Bad& bad :
       {Bad{3, 3, 2, 6, "there is no makeup layer 3"},
        Bad{-1, 3, 2, 6, "there is no makeup layer -1"}, Bad{1, 0, 2, 0, "a makeup layer of 0 x 2"},
        Bad{1, 4096, 4096, 16, "a makeup layer of 4096 x 4096"},
        Bad{1, 3, 2, 5, "makeup layer 1 has 5 bytes for 3 x 2"}}) {
    // Lines from the row before are dropped, so the count of one belongs to this row.
    log.clear();
    EXPECT_FALSE(look.keepFace(bad.layer, "makeup/lips_pink", bad.width, bad.height,
                               std::vector<std::uint8_t>(bad.bytes, 9)));
    EXPECT_EQ(log.count(bad.line), 1) << bad.line;
  }
  EXPECT_EQ(look.faceLayer(1)->colour, "makeup/lips_red");  // the kept layer stays
  EXPECT_EQ(look.faceLayer(1)->alpha, alpha);
  EXPECT_EQ(look.faceLayer(3), nullptr);
}

// Builds by hand the parts of a figure that a look touches: the strands, the fringe, the hairband
// and three face layers, all children of one root. The log is declared before the runtime and so
// outlives it, and the raw pointers held by the figure stay usable only while the runtime does.
struct FigureLook : ::testing::Test {
  void SetUp() override {
    // Assets are shared by the whole program, so they are emptied before and after each test; a
    // material put in by one test must not be found by another that counts on its absence.
    eng::Assets::instance().reset();
    eng::GameObject& root = rt.createObject("Figure");
    figure = &root.addComponent<CharacterFigure>();
    for (int i = 0; i < Look::kStrands; ++i) {
      eng::GameObject& strand = rt.createObject("Strand" + std::to_string(i), &root.transform());
      // The strands all share the one natural sprite, which is deliberately not in HairColours;
      // that is how an undyed strand is told from a dyed one.
      strand.addComponent<eng::SpriteRenderer>().sprite = natural;
      figure->Strands.push_back(&strand);
    }
    figure->HairColours = {sprite("strand_pink"), sprite("strand_blue")};
    figure->HairFront = &rt.createObject("HairFront", &root.transform());
    figure->Hairband = &rt.createObject("Hairband", &root.transform());
    figure->Hairband->SetActive(false);
    // The order matters: a place in this list is the layer number used by keepFace, so 1 is the
    // lips and 2 the lashes.
    for (const char* layer : {"FaceCheeks", "FaceLips", "FaceLashes"}) {
      eng::GameObject& o = rt.createObject(layer, &root.transform());
      o.addComponent<eng::MeshRenderer>();
      // Hidden at the start, so a layer that is active after wearLook was shown by it.
      o.SetActive(false);
      figure->FaceLayers.push_back(&o);
    }
  }
  void TearDown() override { eng::Assets::instance().reset(); }

  eng::GameObject& strand(int i) { return *figure->Strands[static_cast<std::size_t>(i)]; }
  const std::shared_ptr<eng::Sprite>& shown(int i) {
    return strand(i).getComponent<eng::SpriteRenderer>()->sprite;
  }

  eng::LogCapture log;
  eng::Runtime rt;
  CharacterFigure* figure = nullptr;
  std::shared_ptr<eng::Sprite> natural = sprite("strand");
};

TEST_F(FigureLook, HairKeptAtOneStationIsWornAtTheNext) {
  Look look;
  wearLook(*figure, look, kLookAll);  // nothing kept yet: she is as her prefab draws her
  EXPECT_EQ(shown(0), natural);
  EXPECT_TRUE(figure->HairFront->activeSelf());

  strand(2).transform().localScale = {1.0f, 0.4f, 0.0f};
  strand(2).transform().setLocalEulerAngles({0.0f, 0.0f, -40.0f});
  // keepHair has to turn this sprite into its place in HairColours, here 1, because the record
  // holds a number and not the sprite.
  strand(2).getComponent<eng::SpriteRenderer>()->sprite = figure->HairColours[1];
  keepHair(*figure, look);
  // Everything changed on the strand is put back first. Without this the checks below would pass
  // on the old values even if wearLook did nothing.
  strand(2).transform().localScale = glm::vec3(1.0f);  // the next station's own figure
  strand(2).transform().setLocalEulerAngles(glm::vec3(0.0f));
  strand(2).getComponent<eng::SpriteRenderer>()->sprite = natural;

  wearLook(*figure, look, kLookHair);
  EXPECT_NEAR(strand(2).transform().localScale.y, 0.4f, 1e-6f);
  // The angle reads back as -40 and not as 320; the tolerance is wider than the one for the scale.
  EXPECT_NEAR(strand(2).transform().localEulerAngles().z, -40.0f, 1e-3f);
  EXPECT_EQ(shown(2), figure->HairColours[1]);
  EXPECT_EQ(shown(3), natural);
  // A sprite that is not in HairColours is kept as -1, and wearing that leaves the strand its own
  // sprite.
  EXPECT_EQ(look.strands[3].colour, -1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FigureLook, TheHairbandReplacesTheFringeWhereTheStationAsksForIt) {
  Look look;
  look.hairband = true;
  // The flags say which parts of the look a station wants. The look has a hairband, but with that
  // one bit taken out it must stay hidden.
  wearLook(*figure, look, kLookAll & ~kLookHairband);
  EXPECT_FALSE(figure->Hairband->activeSelf());
  wearLook(*figure, look, kLookHairband);
  EXPECT_TRUE(figure->Hairband->activeSelf());
  EXPECT_FALSE(figure->HairFront->activeSelf());
}

TEST_F(FigureLook, PaintedMakeupShowsInItsColourWithTheKeptAlpha) {
  auto red = std::make_shared<eng::Texture>(2, 1);
  // Both pixels are opaque, so a transparent pixel in the result can only come from the kept
  // alpha.
  red->setPixel(0, 0, {230, 40, 70, 255});
  red->setPixel(1, 0, {230, 40, 70, 255});
  auto material = std::make_shared<eng::Material>();
  material->setTexture("_MainTex", red);
  // The name has to match the colour given to keepFace, since that is how the layer finds its
  // material.
  eng::Assets::instance().put<eng::Material>("makeup/lips_red", material);
  Look look;
  // Two bytes for two pixels: the left one fully painted, the right one not at all.
  ASSERT_TRUE(look.keepFace(1, "makeup/lips_red", 2, 1, std::vector<std::uint8_t>{255, 0}));

  wearLook(*figure, look, kLookFace);
  eng::GameObject& lips = *figure->FaceLayers[1];
  ASSERT_TRUE(lips.activeSelf());
  const auto picture = lips.getComponent<eng::MeshRenderer>()->material().mainTexture();
  EXPECT_EQ(picture->getPixel(0, 0), (eng::Color32{230, 40, 70, 255}));
  EXPECT_EQ(picture->getPixel(1, 0).a, 0);
  EXPECT_FALSE(figure->FaceLayers[0]->activeSelf());  // unpainted layers stay hidden
}

// A scene edited after the look was made: what it lacks is left out, with one line each.
TEST_F(FigureLook, WhatTheSceneLacksIsLeftOutWithOneLine) {
  Look look;
  // Set by hand because keepHair is not called here; the strands are filled in directly with a
  // colour number the figure cannot have.
  look.hairKept = true;
  for (StrandLook& s : look.strands) s.colour = 7;  // more colours than this figure has
  // No material is put in under this name, so the colour cannot be found when the look is worn.
  ASSERT_TRUE(look.keepFace(2, "makeup/lashes_gone", 1, 1, std::vector<std::uint8_t>{255}));
  // This colour does exist, but its texture below is 1 x 1 while the layer is 2 x 1, so the two
  // cannot be matched pixel by pixel.
  ASSERT_TRUE(look.keepFace(1, "makeup/lips_small", 2, 1, std::vector<std::uint8_t>{255, 255}));
  auto small = std::make_shared<eng::Material>();
  small->setTexture("_MainTex", std::make_shared<eng::Texture>(1, 1));
  eng::Assets::instance().put<eng::Material>("makeup/lips_small", small);

  wearLook(*figure, look, kLookAll);
  wearLook(*figure, look, kLookAll);  // the next station's start: no new lines
  for (int i = 0; i < Look::kStrands; ++i) EXPECT_EQ(shown(i), natural);
  // Each strand asks for entry 7, and the look is worn twice, yet a single line is allowed for the
  // whole figure.
  EXPECT_EQ(log.count("CharacterFigure: HairColours has no entry 7 (it has 2)"), 1);
  EXPECT_EQ(log.count("lashes_gone"), 1);
  EXPECT_EQ(log.count("makeup colour \"makeup/lips_small\" is 1 x 1, the kept layer 2 x 1"), 1);
  EXPECT_FALSE(figure->FaceLayers[1]->activeSelf());
  EXPECT_FALSE(figure->FaceLayers[2]->activeSelf());
}

}  // namespace
