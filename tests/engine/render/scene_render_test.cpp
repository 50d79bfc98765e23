// A fixture scene drawn headless with the software renderer, checked pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/platform/temp_folder.h"

namespace eng {
namespace {

// The window is 100 x 200 pixels and the camera shows 20 units of height: 10 pixels per unit,
// world (x, y) at pixel ((x + 5) * 10, (10 - y) * 10).
class HeadlessScene : public ::testing::Test {
 protected:
  // The asset store is one for the whole process, so it is emptied before each test here and after
  // it in TearDown.
  void SetUp() override {
    Assets::instance().reset();
    registerRenderTypes();
    registerRenderAssets();
    auto white = std::make_shared<Texture>(1, 1);
    white->setPixel(0, 0, {255, 255, 255, 255});
    Assets::instance().put("white", Sprite::fromTexture(white, 1.0f));
    // Quadrants of 8 x 8 texels: a pixel-exact sampler is not needed to tell them apart.
    auto quadrants = std::make_shared<Texture>(16, 16);
    quadrants->filterMode = FilterMode::Point;
    // Indexed by (x / 8) + 2 * (y / 8): texel (12, 3) gives 1, green at the bottom right, and (3,
    // 12) gives 2, blue at the top left.
    const Color32 colours[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 16; ++y)  // row 0 is v = 0: the bottom
      for (int x = 0; x < 16; ++x) quadrants->setPixel(x, y, colours[(x / 8) + 2 * (y / 8)]);
    auto material = std::make_shared<Material>();
    material->setTexture("_MainTex", quadrants);
    Assets::instance().put("quadrants", material);
    Assets::instance().put("quadrants", Sprite::fromTexture(quadrants, 8.0f));  // 2 x 2 units
  }
  void TearDown() override { Assets::instance().reset(); }

  // Returns the screenshot of a fixture scene, which the caller frees with SDL_FreeSurface, or
  // null if the picture cannot be read back. The checks are EXPECT because ASSERT returns without
  // a value and would not compile here. The surface is a copy in memory and stays valid after the
  // RenderSystem is gone.
  SDL_Surface* shoot(const std::string& scene) {
    RenderOptions o;
    o.width = 100;
    o.height = 200;
    o.headless = true;
    o.software = true;
    RenderSystem rs(o);
    EXPECT_TRUE(rs.ok());
    rs.install(rt_);
    EXPECT_TRUE(loadSceneFile(rt_, std::string(RENDER_FIXTURES) + "/" + scene));
    rt_.frame(1.0f / 60.0f);
    TempFolder folder;  // tests of this file run side by side
    const std::string file = folder.path() + "shot.png";
    EXPECT_TRUE(rs.saveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    // IMG_Load takes the pixel format from the file, but at() steps 4 bytes a pixel in the order
    // r, g, b, a.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s;
  }

  // World (-4, 5) is pixel (10, 50). Nothing is clamped, so x must stay from -5 to below 5 and y
  // above -10 up to 10. Rows are pitch bytes apart, which may be more than 4 * width.
  static Color32 at(SDL_Surface* s, float worldX, float worldY) {
    const int x = static_cast<int>((worldX + 5) * 10), y = static_cast<int>((10 - worldY) * 10);
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  Runtime rt_;
};

TEST_F(HeadlessScene, ScreenshotShowsTheSceneInDrawOrder) {
  SDL_Surface* s = shoot("world.json");
  ASSERT_NE(s, nullptr);
  // at() would read outside a smaller picture, so the size has to hold before any probe.
  ASSERT_EQ(s->w, 100);
  ASSERT_EQ(s->h, 200);
  const Color32 bg{230, 230, 230, 255}, blue{0, 0, 255, 255}, red{255, 0, 0, 255},
      green{0, 255, 0, 255}, yellow{255, 255, 0, 255}, white{255, 255, 255, 255},
      magenta{255, 0, 255, 255};
  struct Probe {
    float x, y;
    Color32 want;
    const char* why;
  };
  // The quadrants are probed at four points about a centre: (-2.5, -5) upright, (2.5, 1) turned,
  // (-2.5, -1.5) mirrored. A quarter turn left takes an offset (x, y) to (-y, x), so red goes from
  // bottom left to bottom right. The mirror comes before the turn: red goes to the bottom right,
  // then to the top right; the other way round it would end at the bottom left.
  const Probe probes[] = {
      {-4, 5, blue, "plain sprite"},
      {-1, 5, red, "higher order in the layer is drawn over"},
      {1, 5, green, "a higher layer wins over any order"},
      {1, 3.5f, red, "below the green square"},
      {4.5f, 8, bg, "disabled renderer"},
      {4.5f, 2, bg, "inactive object"},
      {3.8f, -3, yellow, "child of a turned parent, stretched along x"},
      {2.5f, -2.3f, bg, "the stretch is not along y"},
      {-3.5f, -6, red, "texture row 0 at the bottom of the quad"},
      {-1.5f, -6, green, "u runs with x"},
      {-3.5f, -4, blue, "v runs with y"},
      {-1.5f, -4, white, "top right texel"},
      {3, 0.5f, red, "turned a quarter left: bottom left goes to bottom right"},
      {3, 1.5f, green, "turned: bottom right goes to top right"},
      {2, 0.5f, blue, "turned: top left goes to bottom left"},
      {2, 1.5f, white, "turned: top right goes to top left"},
      {-2, -1, red, "mirrored and turned: bottom left goes to top right"},
      {-2, -2, green, "mirrored and turned: bottom right stays"},
      {-3, -1, blue, "mirrored and turned: top left stays"},
      {-3, -2, white, "mirrored and turned: top right goes to bottom left"},
      {0, -9, magenta, "line"},
      {0, -8.5f, bg, "line is 0.6 units wide"},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(s, p.x, p.y), p.want) << p.why;
  SDL_FreeSurface(s);
}

TEST_F(HeadlessScene, ABrokenSceneDrawsWhatIsLeftWithoutCrashing) {
  LogCapture log;
  RenderOptions o;
  o.width = 1;
  o.height = 1;
  o.headless = true;
  o.software = true;
  RenderSystem rs(o);
  ASSERT_TRUE(rs.ok());
  rs.install(rt_);
  // The load has to fail, yet the runtime must still take new objects and run frames.
  EXPECT_FALSE(loadSceneText(rt_, "{\"objects\": [ {\"id\": 3} ]}", "broken.json"));
  auto& o2 = rt_.createObject("stray");
  auto& r = o2.addComponent<SpriteRenderer>();
  r.sortingLayerName = "NoSuchLayer";  // drawn as Default, logged once
  r.sprite = Assets::instance().get<Sprite>("white");
  // Three frames, so a warning given on every frame would be counted 3 times.
  for (int i = 0; i < 3; ++i) rt_.frame(1.0f / 60.0f);
  EXPECT_EQ(log.count("unknown sorting layer"), 1);
  EXPECT_FALSE(rs.saveScreenshot("/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace eng
