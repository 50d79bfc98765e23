// A scene with sprites, a textured mesh, particles, text and two buttons, drawn headless with the
// game's own art and clicked through SDL's event queue.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/motion/motion_types.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "tests/engine/ui/click_probe.h"

namespace eng {
namespace {

const Color32 kBackground{253, 228, 242, 255};

class Showcase : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderOptions o;
    o.headless = true;
    o.software = true;
    rs = std::make_unique<RenderSystem>(o);  // 540 x 960
    ASSERT_TRUE(rs->ok());
    rs->install(rt);
    Input::install(rt);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Assets& a = Assets::instance();
    a.reset();
    a.setRoot(SALON_ASSETS);
    ASSERT_TRUE(a.loadCatalogue(std::string(SALON_ASSETS) + "/catalogue.json"));
    ASSERT_TRUE(a.loadCatalogue(std::string(UI_FIXTURES) + "/showcase_catalogue.json"));
    registerRenderTypes();
    registerRenderAssets();
    registerUiTypes();
    registerMotionTypes();
    registerType<ClickProbe>();
    ASSERT_TRUE(loadSceneFile(rt, std::string(UI_FIXTURES) + "/showcase.json"));
    for (int i = 0; i < 30; ++i) rt.frame(1.0f / 60.0f);
  }
  void TearDown() override {
    rs.reset();
    Assets::instance().reset();
  }

  // The frame as a PNG read back; kept in $SALON_SHOT_DIR when that is set, to look at.
  SDL_Surface* shot(const std::string& name) {
    const char* keep = std::getenv("SALON_SHOT_DIR");
    const auto file =
        (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name;
    EXPECT_TRUE(rs->saveScreenshot(file.string()));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!keep) std::filesystem::remove(file);
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(raw);
    return s;
  }
  static Color32 at(SDL_Surface* s, int x, int y) {  // window pixels, y down
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  void click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
      rt.frame(1.0f / 60.0f);
    }
  }

  Runtime rt;
  std::unique_ptr<RenderSystem> rs;
};

// Window pixels: the heart mesh is centred at (430, 240), the play button at (150, 830), the
// second button at (400, 830), the title at (270, 80).
TEST_F(Showcase, DrawsEveryKindAndButtonsCallTheirBindings) {
  SDL_Surface* before = shot("showcase.png");
  ASSERT_NE(before, nullptr);
  EXPECT_NE(at(before, 430, 240), kBackground) << "textured mesh";
  EXPECT_NE(at(before, 150, 830), kBackground) << "play button";
  EXPECT_NE(at(before, 270, 480), kBackground) << "character";
  EXPECT_EQ(at(before, 20, 480), kBackground);
  int titlePixels = 0;
  for (int x = 60; x < 480; ++x) titlePixels += at(before, x, 80) != kBackground;
  EXPECT_GT(titlePixels, 40) << "title text";
  SDL_FreeSurface(before);

  auto* probe = rt.find("probe")->getComponent<ClickProbe>();
  click(150, 830);
  EXPECT_EQ(probe->plays, 1);
  click(400, 830);
  EXPECT_EQ(rt.find("heart"), nullptr);
  SDL_Surface* after = shot("showcase_after.png");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(at(after, 430, 240), kBackground);
  SDL_FreeSurface(after);
}

}  // namespace
}  // namespace eng
