// Reading the drawn screen back: rows from the bottom, areas cut at the screen's edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {

// A 40 x 60 window at 10 pixels per unit: the bottom half (screen rows 0 to 29) is blue,
// the top half the camera's grey.
constexpr const char* kHalfBlue = R"({"objects": [
  {"id": "cam", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": "#808080"}]},
  {"id": "bottom", "position": [0, -1.5], "scale": [4, 3],
   "components": [{"type": "SpriteRenderer", "sprite": "sprite:white", "color": "#0000ff"}]}
]})";

constexpr Color32 kBlue{0, 0, 255, 255}, kGrey{128, 128, 128, 255}, kNone{0, 0, 0, 0};

class Readback : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::instance().reset();
    registerRenderTypes();
    registerRenderAssets();
    auto white = std::make_shared<Texture>(1, 1);
    white->setPixel(0, 0, {255, 255, 255, 255});
    Assets::instance().put("white", Sprite::fromTexture(white, 1.0f));
    ASSERT_TRUE(rs_.ok());
    ASSERT_TRUE(loadSceneText(rt_, kHalfBlue, "half_blue.json"));
  }
  void TearDown() override { Assets::instance().reset(); }

  static Color32 at(const std::vector<std::uint8_t>& rgba, const PixelRect& area, int x, int y) {
    const auto* p = &rgba[(static_cast<std::size_t>(y) * area.w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  Runtime rt_;
  RenderSystem rs_{RenderOptions{
      .width = 40, .height = 60, .headless = true, .software = true, .title = "readback"}};
};

TEST_F(Readback, RowsStartAtTheBottomOfTheArea) {
  rs_.install(rt_);
  EXPECT_EQ(RenderSystem::current(), &rs_);
  const PixelRect area{10, 20, 20, 20};  // screen rows 20 to 39: ten blue, then ten grey
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(rs_.readPixels(area, rgba));
  ASSERT_EQ(rgba.size(), 20u * 20u * 4u);
  EXPECT_EQ(at(rgba, area, 0, 0), kBlue);
  EXPECT_EQ(at(rgba, area, 19, 9), kBlue);
  EXPECT_EQ(at(rgba, area, 0, 10), kGrey);
  EXPECT_EQ(at(rgba, area, 19, 19), kGrey);
}

TEST_F(Readback, WhatLiesOffTheScreenIsTransparentBlack) {
  rs_.install(rt_);
  std::vector<std::uint8_t> rgba;
  const PixelRect corner{-5, 55, 10, 10};  // the top-left corner and beyond
  ASSERT_TRUE(rs_.readPixels(corner, rgba));
  ASSERT_EQ(rgba.size(), 10u * 10u * 4u);
  EXPECT_EQ(at(rgba, corner, 4, 0), kNone);
  EXPECT_EQ(at(rgba, corner, 5, 0), kGrey);
  EXPECT_EQ(at(rgba, corner, 5, 4), kGrey);
  EXPECT_EQ(at(rgba, corner, 5, 5), kNone);
  const PixelRect away{100, 100, 3, 2};
  ASSERT_TRUE(rs_.readPixels(away, rgba));
  EXPECT_EQ(rgba, std::vector<std::uint8_t>(3 * 2 * 4, 0));
  ASSERT_TRUE(rs_.readPixels({0, 0, 0, 5}, rgba));
  EXPECT_TRUE(rgba.empty());
}

// Sprites of 20-pixel texels reaching past the edges of the window, drawn only where they show,
// every texel still where it belongs (checked at texel centres, which linear filtering leaves
// alone). The screen tours catch a column short at the edge on real sizes.
TEST_F(Readback, ASpriteReachingPastTheScreenShowsEachTexelInItsPlace) {
  constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};
  const Color32 colours[4] = {kRed, kGreen, kBlue, kWhite};
  auto across = std::make_shared<Texture>(6, 1), up = std::make_shared<Texture>(1, 4);
  for (int i = 0; i < 6; ++i) across->setPixel(i, 0, colours[i % 4]);
  for (int i = 0; i < 4; ++i) up->setPixel(0, i, colours[i]);  // row 0 at the bottom
  Assets::instance().put("across", Sprite::fromTexture(across, 0.5f));
  Assets::instance().put("up", Sprite::fromTexture(up, 0.5f));
  Runtime rt;
  RenderSystem rs(RenderOptions{.width = 60,
                                .height = 80,
                                .headless = true,
                                .software = true,
                                .title = "clip"});  // 10 pixels per unit
  ASSERT_TRUE(loadSceneText(rt, R"({"objects": [
    {"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 4}]},
    {"id": "across", "position": [0, -3], "components": [{"type": "SpriteRenderer", "sprite": "sprite:across"}]},
    {"id": "up", "position": [2.5, 3], "components": [{"type": "SpriteRenderer", "sprite": "sprite:up"}]}
  ]})",
                            "clip.json"));
  rs.install(rt);
  const PixelRect screen{0, 0, 60, 80};
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(rs.readPixels(screen, rgba));
  auto near = [](Color32 a, Color32 b) {
    return std::abs(a.r - b.r) < 20 && std::abs(a.g - b.g) < 20 && std::abs(a.b - b.b) < 20;
  };
  // "across" covers screen x -30..90 on rows 0..19: texels 0 and 5 are off the screen, and the
  // last column shows texel 4 (red) right up to the edge.
  for (const auto& [x, want] : {std::pair{0, kGreen}, {20, kBlue}, {40, kWhite}, {59, kRed}})
    EXPECT_TRUE(near(at(rgba, screen, x, 10), want)) << "x " << x;
  // "up" covers screen rows 30..110 at x 45..64: texels 2 (blue) and 3 are cut off at row 80.
  for (const auto& [y, want] : {std::pair{40, kRed}, {60, kGreen}})
    EXPECT_TRUE(near(at(rgba, screen, 55, y), want)) << "row " << y;
  const Color32 top = at(rgba, screen, 55, 79);
  EXPECT_TRUE(top.b > 200 && top.r < 40) << "the top row shows blue";
}

// A frame the window shows already is neither drawn nor presented again; any change to what it
// would show, or a window that lost its picture, draws it.
TEST_F(Readback, AFrameTheWindowShowsAlreadyIsPresentedOnlyWhenSomethingChanged) {
  RenderSystem rs(RenderOptions{.width = 40,
                                .height = 60,
                                .headless = true,
                                .software = true,
                                .title = "still",
                                .skipShown = true});
  ASSERT_TRUE(rs.ok());
  GameObject* bottom = rt_.find("bottom");
  ASSERT_NE(bottom, nullptr);
  auto* sprite = bottom->getComponent<SpriteRenderer>();
  const std::shared_ptr<Texture> white = sprite->sprite->texture;
  auto* cam = rt_.find("cam")->getComponent<Camera>();
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"a moved sprite", [&] { bottom->transform().localPosition.x += 0.05f; }},
      {"a tint", [&] { sprite->color = Color(1.0f, 0.5f, 0.5f, 1.0f); }},
      {"the clear colour",
       [&] {
         cam->backgroundColor = {0.2f, 0.2f, 0.2f, 1.0f};
       }},
      {"a texel written",
       [&] {
         white->setPixel(0, 0, {255, 255, 0, 255});
       }},
      {"a filter mode", [&] { white->filterMode = FilterMode::Point; }},
      {"a window that lost its picture", [&] { rs.forgetShown(); }},
  };
  rs.renderFrame(rt_);
  EXPECT_TRUE(rs.presented()) << "the first frame";
  for (const auto& [what, change] : changes) {
    change();
    rs.renderFrame(rt_);
    EXPECT_EQ(rs.presented(), std::string(what) != "nothing") << what;
    rs.renderFrame(rt_);
    EXPECT_FALSE(rs.presented()) << "again after " << what;
  }
  // Without the option every frame is drawn (what benchmarks and drawing tests need).
  rs_.renderFrame(rt_);
  rs_.renderFrame(rt_);
  EXPECT_TRUE(rs_.presented());
}

// The still bottom of the frame kept in a texture shows exactly what drawing it would: while a
// sprite moves over it, and after a kept layer changes.
TEST_F(Readback, KeptStillLayersShowWhatDrawingThemWould) {
  // Textures of their own, so that each sprite is a batch of its own.
  auto whiteSprite = [] {
    auto t = std::make_shared<Texture>(1, 1);
    t->setPixel(0, 0, {255, 255, 255, 255});
    return Sprite::fromTexture(t, 1.0f);
  };
  GameObject& veil = rt_.createObject("veil");  // over the whole screen, half transparent
  veil.transform().localScale = {4.0f, 6.0f, 1.0f};
  auto& veilSprite = veil.addComponent<SpriteRenderer>();
  veilSprite.sprite = whiteSprite();
  veilSprite.color = Color(1.0f, 0.8f, 0.2f, 0.5f);
  veilSprite.sortingOrder = 1;
  GameObject& hint = rt_.createObject("hint");
  hint.transform().localScale = {1.0f, 1.0f, 1.0f};
  auto& hintSprite = hint.addComponent<SpriteRenderer>();
  hintSprite.sprite = whiteSprite();
  hintSprite.color = Color(0.0f, 1.0f, 0.0f, 0.7f);
  hintSprite.sortingOrder = 2;

  RenderSystem kept(RenderOptions{.width = 40,
                                  .height = 60,
                                  .headless = true,
                                  .software = true,
                                  .title = "kept",
                                  .keepStill = true});
  ASSERT_TRUE(kept.ok());
  kept.install(rt_);
  rs_.install(rt_);
  const PixelRect screen{0, 0, 40, 60};
  std::vector<std::uint8_t> drawn, fromKept;
  auto compare = [&](const char* when) {
    ASSERT_TRUE(kept.readPixels(screen, fromKept));
    ASSERT_TRUE(rs_.readPixels(screen, drawn));
    EXPECT_EQ(fromKept, drawn) << when;
  };
  auto frame = [&] {
    hint.transform().localPosition.x += 0.25f;
    kept.renderFrame(rt_);
  };
  for (int f = 0; f < 6; ++f) frame();
  EXPECT_EQ(kept.stillBatches(), 2u) << "the blue half and the veil";
  compare("the hint moving over kept layers");

  veilSprite.color = Color(0.2f, 0.2f, 1.0f, 0.4f);
  frame();
  EXPECT_EQ(kept.stillBatches(), 0u) << "the veil changed";
  compare("a kept layer changed");
  for (int f = 0; f < 3; ++f) frame();
  EXPECT_EQ(kept.stillBatches(), 2u);
  compare("kept again");
}

TEST_F(Readback, WithoutAnInstalledRuntimeNothingIsReadAndTheFailureIsLogged) {
  LogCapture log(true);
  std::vector<std::uint8_t> rgba;
  EXPECT_FALSE(rs_.readPixels({0, 0, 4, 4}, rgba));
  EXPECT_TRUE(log.contains("no frame to read pixels from"));
}

TEST(ReadbackCurrent, IsForgottenWhenTheRenderSystemGoes) {
  Runtime rt;
  {
    RenderSystem rs(RenderOptions{
        .width = 8, .height = 8, .headless = true, .software = true, .title = "readback"});
    rs.install(rt);
    EXPECT_EQ(RenderSystem::current(), &rs);
  }
  EXPECT_EQ(RenderSystem::current(), nullptr);
}

// A sprite far larger than the screen (a backdrop that runs on for every screen shape) is cut
// to the screen before it is drawn; what shows must be the same part of it, mirrored or not.
TEST_F(Readback, ASpriteReachingFarPastTheScreenShowsTheRightPart) {
  // 8 x 8 texels of one unit each, in quadrants: red | green over blue | white (row 0 at the
  // bottom), so the screen (x -2..2, y -3..3) sees the corner where all four meet.
  auto quadrants = std::make_shared<Texture>(8, 8);
  quadrants->filterMode = FilterMode::Point;
  const Color32 bottomLeft{255, 0, 0, 255}, bottomRight{0, 255, 0, 255}, topLeft{0, 0, 255, 255},
      topRight{255, 255, 255, 255};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      quadrants->setPixel(
          x, y, y < 4 ? (x < 4 ? bottomLeft : bottomRight) : (x < 4 ? topLeft : topRight));
  Assets::instance().put("quadrants", Sprite::fromTexture(quadrants, 1.0f));
  GameObject& big = rt_.createObject("backdrop");
  auto& r = big.addComponent<SpriteRenderer>();
  r.sprite = Assets::instance().get<Sprite>("quadrants");
  r.sortingOrder = 5;
  rs_.install(rt_);
  std::vector<std::uint8_t> rgba;
  const PixelRect screen{0, 0, 40, 60};

  big.transform().localPosition = {-1.0f, -1.0f, 0.0f};  // x -5..3, y -5..3: the corner at (-1, -1)
  ASSERT_TRUE(rs_.readPixels(screen, rgba));
  EXPECT_EQ(at(rgba, screen, 5, 15), bottomLeft);
  EXPECT_EQ(at(rgba, screen, 15, 15), bottomRight);
  EXPECT_EQ(at(rgba, screen, 5, 25), topLeft);
  EXPECT_EQ(at(rgba, screen, 35, 55), topRight);

  big.transform().localPosition = {1.0f, -1.0f, 0.0f};  // x -3..5, mirrored: texel 4 - x
  r.flipX = true;
  ASSERT_TRUE(rs_.readPixels(screen, rgba));
  EXPECT_EQ(at(rgba, screen, 5, 15), bottomRight);
  EXPECT_EQ(at(rgba, screen, 35, 15), bottomLeft);
  EXPECT_EQ(at(rgba, screen, 35, 25), topLeft);
}

// A picture of the world through a view of its own, at a size and shape other than the window's:
// a view 2 units high about (0, 0.5), in the left 20 x 40 of a 30 x 40 picture (world y 1.5 at
// row 0, 0 at row 30), and a red bar drawn in picture pixels over its right part.
TEST_F(Readback, APictureOffTheScreenHasItsOwnViewAndSizeAndLeavesTheWindowAlone) {
  rs_.install(rt_);
  rt_.frame(0.01f);
  const FrameStats window = rs_.lastFrameStats();
  std::vector<std::uint8_t> shown;
  ASSERT_TRUE(rs_.readPixels({0, 0, 40, 60}, shown));

  DrawList list;
  list.worldToWindow = viewIntoArea(orthographicView({0.0f, 0.5f}, 1.0f, 0.5f), {0, 0, 20, 40});
  buildWorld(rt_, list);
  const glm::vec2 bar[4] = {{20, 20}, {30, 20}, {30, 0}, {20, 0}};
  const glm::vec2 uv[4] = {};
  list.addQuad(nullptr, bar, uv, {255, 0, 0, 255});
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(rs_.drawPicture(list, 30, 40, {0, 255, 0, 255}, rgba));
  ASSERT_EQ(rgba.size(), 30u * 40u * 4u);
  const PixelRect picture{0, 0, 30, 40};
  constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};
  EXPECT_EQ(at(rgba, picture, 5, 5), kGreen) << "cleared to the colour asked, rows from the top";
  EXPECT_EQ(at(rgba, picture, 19, 29), kGreen);
  EXPECT_EQ(at(rgba, picture, 0, 30), kBlue);
  EXPECT_EQ(at(rgba, picture, 19, 39), kBlue);
  EXPECT_EQ(at(rgba, picture, 25, 5), kRed);
  EXPECT_EQ(at(rgba, picture, 25, 35), kBlue) << "the world is not cut at the area";

  EXPECT_EQ(rs_.lastFrameStats().draws, window.draws);
  std::vector<std::uint8_t> after;
  ASSERT_TRUE(rs_.readPixels({0, 0, 40, 60}, after));
  EXPECT_EQ(after, shown);
}

// A cut-out of one object: a picture cleared to transparent keeps the object's own colours and
// coverage, and nothing else of the world.
TEST_F(Readback, ACutOutOfOneObjectIsTransparentAroundItAndKeepsItsColours) {
  rs_.install(rt_);
  GameObject& pink = rt_.createObject("pink");
  pink.transform().localScale = {1.0f, 1.0f, 1.0f};
  auto& r = pink.addComponent<SpriteRenderer>();
  r.sprite = Assets::instance().get<Sprite>("white");
  r.color = {1.0f, 0.4f, 0.6f, 0.5f};
  DrawList list;
  list.worldToWindow = viewIntoArea(orthographicView({0.0f, 0.0f}, 1.0f, 1.0f), {0, 0, 20, 20});
  buildWorld(rt_, list, &pink);
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(rs_.drawPicture(list, 20, 20, {0, 0, 0, 0}, rgba));
  const PixelRect picture{0, 0, 20, 20};
  EXPECT_EQ(at(rgba, picture, 1, 1), kNone) << "the blue floor is not in the cut-out";
  const Color32 middle = at(rgba, picture, 10, 10);
  EXPECT_NEAR(middle.r, 255, 2);
  EXPECT_NEAR(middle.g, 102, 2);
  EXPECT_NEAR(middle.b, 153, 2);
  EXPECT_NEAR(middle.a, 128, 2);
}

}  // namespace
}  // namespace eng
