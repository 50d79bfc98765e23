// The canvas you can see: a scene file with a face mask canvas on a quad, painted by a scripted
// finger stroke, drawn headless with the software renderer. The screenshot (canvas_stroke.png in
// the test's build folder) shows the mask image only along the stroke, and so does the canvas's
// own screenshot of its screen area; the log shows the coverage reports.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/canvas/canvas_types.h"
#include "game/canvas/pelsin_masking.h"

using namespace salon;

namespace salon {
namespace {

// Writes every coverage report to the log, as the stations' watchers do.
class CoverageLog : public eng::Component {
 public:
  int reports = 0;
  void koibnaam(float per) {
    ++reports;
    eng::logInfo("coverage " + std::to_string(per));
  }
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A 128 x 128 mask: opaque green with a darker band, so that the stroke is easy to see.
std::shared_ptr<eng::Material> maskMaterial() {
  auto image = std::make_shared<eng::Texture>(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      image->setPixel(
          x, y, (y / 16) % 2 ? eng::Color32{60, 170, 90, 255} : eng::Color32{120, 220, 140, 255});
  auto material = std::make_shared<eng::Material>();
  material->setTexture("_MainTex", image);
  return material;
}

eng::Color32 pixelAt(SDL_Surface* s, int x, int yFromBottom) {
  const auto* p =
      static_cast<const std::uint8_t*>(s->pixels) + (s->h - 1 - yFromBottom) * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(CanvasScene, AScriptedStrokeShowsInTheScreenshotAndTheLogReportsCoverage) {
  eng::Assets::instance().reset();
  eng::registerRenderTypes();
  eng::registerRenderAssets();
  eng::registerPhysicsTypes();
  eng::registerUiTypes();
  registerCanvasTypes();
  eng::Assets::instance().put("canvas_fixture_mask", maskMaterial());

  eng::LogCapture log(true);
  eng::Runtime rt;
  eng::RenderOptions options;
  options.width = 200;
  options.height = 200;
  options.headless = true;
  options.software = true;
  eng::RenderSystem render(options);
  ASSERT_TRUE(render.ok());
  render.install(rt);
  eng::Input::install(rt);
  eng::Input::setWindowId(render.windowId());
  ASSERT_TRUE(eng::loadSceneFile(rt, std::string(CANVAS_FIXTURES) + "/canvas_stroke.json"));

  auto* canvas = rt.find("face mask")->getComponent<PelsinMasking>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->texWidth, 128);
  EXPECT_EQ(canvas->transparentPixels(), 128 * 128) << "the mask starts hidden";
  auto& watcher = canvas->gameObject().addComponent<CoverageLog>();
  canvas->OnPrecentageAlphaChange.subscribe(watcher, &CoverageLog::koibnaam);

  std::string error;
  auto script = eng::InputScript::parse(
      readFile(std::string(CANVAS_FIXTURES) + "/canvas_stroke_script.json"), error);
  ASSERT_TRUE(script) << error;
  while (rt.frameCount() < 64) {
    script->feed(rt.frameCount());
    rt.frame(1.0f / 60.0f);
  }
  const std::string shot = std::string(CANVAS_SHOT_DIR) + "/canvas_stroke.png";
  ASSERT_TRUE(render.saveScreenshot(shot));

  EXPECT_FALSE(log.contains("EventSystem"));
  EXPECT_GE(watcher.reports, 2);
  EXPECT_TRUE(log.contains("coverage "));
  EXPECT_LT(canvas->transparentPixels(), 128 * 128);

  SDL_Surface* raw = IMG_Load(shot.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  const eng::Color32 background{0xf4, 0xe6, 0xf0, 255};
  const eng::Color32 onStroke = pixelAt(s, 100, 120);  // middle of the first stroke
  EXPECT_NE(onStroke, background);
  EXPECT_GT(onStroke.g, onStroke.r) << "the green mask shows along the stroke";
  EXPECT_NE(pixelAt(s, 105, 75), background) << "the second stroke";
  EXPECT_EQ(pixelAt(s, 40, 170), background) << "the canvas away from the strokes is clear";
  EXPECT_EQ(pixelAt(s, 5, 5), background) << "outside the canvas";

  // The canvas covers world -4..4 on both axes, 20 screen pixels a unit: screen 20 to 180.
  const auto shotTexture = canvas->GetScreenshot();
  ASSERT_NE(shotTexture, nullptr);
  ASSERT_EQ(shotTexture->width(), 160);
  ASSERT_EQ(shotTexture->height(), 160);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x)
      ASSERT_EQ(shotTexture->getPixel(x, y), pixelAt(s, 20 + x, 20 + y)) << x << ", " << y;
  SDL_FreeSurface(s);

  canvas->transform().localPosition = {-4.0f, 0.0f, 0.0f};  // screen -60 to 100 across
  const auto cut = canvas->GetScreenshot();
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->width(), 100);
  EXPECT_EQ(cut->height(), 160);
  canvas->transform().localPosition = {-20.0f, 0.0f, 0.0f};
  EXPECT_EQ(canvas->GetScreenshot(), nullptr);
  EXPECT_TRUE(log.contains("no part of the canvas is on screen"));
  eng::Assets::instance().reset();
}

}  // namespace
}  // namespace salon
