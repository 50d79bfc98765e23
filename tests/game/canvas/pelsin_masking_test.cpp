// The canvas component: set-up and validation, clearing, coverage reports, uploads and the two
// input paths, in a small scene driven through the real input queue.

#include "game/canvas/pelsin_masking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/reflect/reflect.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"
#include "game/canvas/canvas_types.h"
#include "tests/game/canvas/canvas_fixture.h"
#include "tests/game/canvas/reference_mask.h"

using namespace salon;

namespace salon::test {
namespace {

auto opaque = [](int, int) -> std::uint8_t { return 255; };

// Records coverage reports.
class Watcher : public eng::Component {
 public:
  // One entry per report in order, so a test can check both how many came and their values.
  std::vector<float> reports;
  void koibnaam(float per) { reports.push_back(per); }
};

// The reference of a canvas with the same buffers, to replay what the canvas should have done.
ReferenceMask referenceOf(const PelsinMasking& c) {
  return {c.texWidth, c.texHeight, c.pixels, c.clearPixels, c.lockMaskPixels};
}

// Replays the walked stamps of a line and nothing more. The canvas also stamps the end point of a
// drag, so tests that follow a drag add that stamp themselves.
void referenceLine(ReferenceMask& ref, int x0, int y0, int x1, int y1, int spacing,
                   const RoundBrush& b, std::uint8_t a) {
  ReferenceMask::drawLine(x0, y0, x1, y1, spacing,
                          [&](int x, int y) { ref.drawCircle(x, y, b, a); });
}

// ---- Set-up and validation ------------------------------------------------------------------

TEST_F(CanvasTest, ImageCanvasTakesTheImagesSizeAndBytes) {
  const Image img = makeImage(512, 256, [](int x, int) -> std::uint8_t { return x % 7 ? 200 : 0; });
  // Both size settings are set on purpose: with an image in the slot, neither the override nor the
  // scaler may change the size taken from the image.
  auto& c = makeCanvas(&img, [](PelsinMasking& p) {
    p.overrideResolution = true;
    p.resolutionScaler = 2.0f;
  });
  EXPECT_EQ(c.texWidth, 512);
  EXPECT_EQ(c.texHeight, 256);
  EXPECT_TRUE(c.usingClearingImage);
  EXPECT_EQ(c.pixels, img.rgba);
  EXPECT_EQ(c.clearPixels, img.rgba);
  ASSERT_NE(c.drawingTexture, nullptr);
  EXPECT_EQ(slotTexture(), c.drawingTexture);
  EXPECT_EQ(c.drawingTexture->pixels(), img.rgba);
  EXPECT_EQ(c.drawingTexture->filterMode, eng::FilterMode::Point);
}

TEST_F(CanvasTest, OverrideSizesAreValidatedThenClamped) {
  struct Case {
    int width;
    const char* validation;  // nullptr: no validation message
    bool clampError;
    int texWidth;
  };
  // There are two separate checks. Sizes outside the valid range, such as -5 and 8193, are logged
  // as invalid and end at 4; 5000 and 8192 pass that check and are then clamped to 4096 with the
  // other message.
  const Case cases[] = {{-5, "Invalid overrideWidth:-5", false, 4},
                        {5000, nullptr, true, 4096},
                        {8192, nullptr, true, 4096},
                        {8193, "Invalid overrideWidth:8193", false, 4},
                        {600, nullptr, false, 600}};
  for (const Case& k : cases) {
    eng::LogCapture log;
    auto& c = makeCanvas(nullptr, [&](PelsinMasking& p) {
      p.overrideResolution = true;
      p.overrideWidth = k.width;
      p.overrideHeight = 100;
    });
    EXPECT_EQ(log.count("Invalid overrideWidth:"), k.validation ? 1 : 0) << k.width;
    if (k.validation) {
      EXPECT_TRUE(log.contains(k.validation)) << k.width;
    }
    EXPECT_EQ(log.count("overrideWidth or overrideWidth is invalid - clamping to 4 or 4096"),
              k.clampError ? 1 : 0)
        << k.width;
    EXPECT_EQ(c.texWidth, k.texWidth);
    EXPECT_EQ(c.texHeight, 100);
  }
}

TEST_F(CanvasTest, ValidationWarnsAndFixesTheScaler) {
  eng::LogCapture log;
  // Several wrong settings at once: set-up has to report each one once and carry on, not stop at
  // the first.
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.overrideResolution = true;
    p.resolutionScaler = 2.0f;
    p.paintLayerMask = 0;
    p.getAreaSize = true;
    p.targetTexture = "_Mask";
  });
  EXPECT_EQ(c.resolutionScaler, 1.0f);
  for (const char* text :
       {"Cannot use resolutionScaler with OverrideResolution, setting resolutionScaler to "
        "default (1)",
        "paintLayerMask is set to 'nothing', assign same layer where the drawing canvas is",
        "getAreaSize is enabled, but both useThreshold or useMaskLayerOnly are not enabled, "
        "getAreaSize might not work",
        "Fatal error: Current shader doesn't have a property: '_Mask'"})
    EXPECT_EQ(log.count(text), 1) << text;
}

// Joined strokes are warned about only where a joining line can cross the picture away from the
// finger: on a mesh whose picture wraps or has seams. A quad of any shape has none.
TEST_F(CanvasTest, JoinedStrokesAreWarnedAboutOnlyOnAMeshWhosePictureWraps) {
  // The vertices on the shared edge x = 0 are doubled, because u is 1 at the end of the left quad
  // and 0 at the start of the right one. A stroke across that edge jumps from one side of the
  // picture to the other.
  auto seam = std::make_shared<eng::Mesh>();  // two quads side by side, the picture once on each
  seam->vertices = {{-2, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-2, 1, 0},
                    {0, -1, 0},  {2, -1, 0}, {2, 1, 0}, {0, 1, 0}};
  seam->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
  seam->indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  const struct {
    const char* name;
    std::shared_ptr<eng::Mesh> mesh;
    bool connect;
    int warnings;
  } cases[] = {{"quad", eng::Mesh::quad(256.0f, 256.0f), true, 0},
               {"long thin quad", eng::Mesh::quad(3.0f, 0.05f), true, 0},
               {"seam", seam, true, 1},
               {"seam, strokes not joined", seam, false, 0}};
  for (const auto& k : cases) {
    eng::LogCapture log;
    makeCanvas(nullptr, [&](PelsinMasking& p) {
      p.connectBrushStokes = k.connect;
      p.getComponent<eng::MeshFilter>()->mesh = k.mesh;
    });
    EXPECT_EQ(log.count("Custom mesh used, but connectBrushStokes is enabled, it can cause "
                        "problems on the mesh borders wrapping"),
              k.warnings)
        << k.name;
  }
}

// Values no canvas can use would make sizes, squares and divisions undefined: each is logged and
// replaced by one it can use.
TEST_F(CanvasTest, ScalersBrushesAndSizesNoCanvasCanUseAreLoggedAndMadeUsable) {
  struct Case {
    const char* name;
    void (*configure)(PelsinMasking&);
    const char* line;
    float scaler;
    int brush, width, height;
  };
  // The expected sizes assume a screen of 256 x 256: scaler 20 asks for 5120 and is cut to 4096.
  // The size adjustment is scaled by screen height / 480, so -1000 becomes about -533 and 256 -
  // 533 gives -277, while 1e30 is held at the largest int.
  const Case cases[] = {
      {"scaler 0", [](PelsinMasking& p) { p.resolutionScaler = 0.0f; },
       "Invalid resolutionScaler:0.000000, setting resolutionScaler to default (1)", 1.0f, 24, 256,
       256},
      {"scaler NaN", [](PelsinMasking& p) { p.resolutionScaler = std::nanf(""); },
       "Invalid resolutionScaler:", 1.0f, 24, 256, 256},
      {"scaler -2", [](PelsinMasking& p) { p.resolutionScaler = -2.0f; },
       "Invalid resolutionScaler:-2.000000", 1.0f, 24, 256, 256},
      {"brush too big", [](PelsinMasking& p) { p.brushSize = 100000; },
       "Invalid brushSize:100000, clamping to 0..999", 1.0f, 999, 256, 256},
      {"brush negative", [](PelsinMasking& p) { p.brushSize = -3; },
       "Invalid brushSize:-3, clamping to 0..999", 1.0f, 0, 256, 256},
      {"screen size too big", [](PelsinMasking& p) { p.resolutionScaler = 20.0f; },
       "Canvas size 5120 x 5120 from the screen is invalid - clamping to 0 or 4096", 20.0f, 24,
       4096, 4096},
      {"adjusted below 0",
       [](PelsinMasking& p) {
         p.canvasSizeAdjust = {-1000.0f, 1e30f};
       },
       "Canvas size -277 x 2147483647 from the screen is invalid - clamping to 0 or 4096", 1.0f, 24,
       0, 4096},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    eng::LogCapture log;
    auto& c = makeCanvas(nullptr, k.configure);
    EXPECT_EQ(log.count(k.line), 1);
    EXPECT_EQ(c.resolutionScaler, k.scaler);
    EXPECT_EQ(c.brushSize, k.brush);
    EXPECT_EQ(c.brushSizeX4, 4 * k.brush * k.brush);
    EXPECT_EQ(c.texWidth, k.width);
    EXPECT_EQ(c.texHeight, k.height);
    EXPECT_EQ(c.pixels.size(), static_cast<std::size_t>(k.width * k.height) * 4);
    // The last case has width 0 and so an empty buffer; painting and exporting must still work on
    // it.
    c.DrawCircle(10, 10);
    const auto exported = c.GetCanvasAsTexture();
    EXPECT_LE(exported->width(), PelsinMasking::kMaxSide);
    // The canvas goes at once, so that the next case does not share the scene with it; the 4096 x
    // 4096 one alone holds 64 MiB of pixels.
    rt.destroyImmediate(c.gameObject());
  }
}

TEST_F(CanvasTest, APointPastItsRowAndAPreviewOnANoPixelCanvasAreSound) {
  auto& c = makeCanvas();
  c.paintColor = {1, 2, 3, 4};
  const std::vector<std::uint8_t> before = c.pixels;
  eng::LogCapture log;
  // Taken as plain indices, (-1, 5) would be pixel (255, 4), and the last pair would overflow an
  // int when multiplied. Column and row therefore have to be checked before the index is computed.
  for (auto [x, y] : {std::pair{256, 0}, {-1, 5}, {0, 256}, {2147483647, 2147483647}})
    c.DrawPoint(x, y);
  EXPECT_EQ(log.count("is not a pixel of the canvas"), 4);
  EXPECT_EQ(c.pixels, before) << "the point past the row used to land on the next row";
  c.DrawPoint(255, 0);
  EXPECT_EQ(c.pixels[255 * 4 + 3], 4);

  // On this screen an adjustment of -480 becomes -256 and leaves a width of 0. PixelToWorld must
  // then give x = 0 instead of dividing by the width, while row 128 of 256 is still the middle, y
  // = 0.
  auto& flat = makeCanvas(nullptr, [](PelsinMasking& p) { p.canvasSizeAdjust = {-480.0f, 0.0f}; });
  ASSERT_EQ(flat.texWidth, 0);
  const glm::vec3 p = flat.PixelToWorld(5, 128);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(CanvasTest, MissingPartsOfTheSceneAreLoggedAndPaintingGoesOnWithoutThem) {
  // The event system has to be gone before the canvas is made, since the canvas looks for it
  // during set-up; the last argument below leaves out the mesh parts as well.
  rt.destroyImmediate(*rt.find("EventSystem"));
  eng::LogCapture log;
  auto& c = makeCanvas(
      nullptr, [](PelsinMasking&) {}, false);
  EXPECT_TRUE(log.contains("EventSystem"));
  EXPECT_TRUE(log.contains("MeshCollider"));
  EXPECT_TRUE(log.contains("MeshFilter"));
  coverWithUi();  // without an event system nothing counts as UI
  c.paintColor = {0, 0, 0, 0};
  mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  frame();
  // This reads the texture and not the buffer, so it shows that the upload works too.
  EXPECT_EQ(c.drawingTexture->pixels()[(50 * 256 + 50) * 4 + 3], 0);
}

TEST_F(CanvasTest, WithoutAMainCameraThePointerNeverHitsTheCanvas) {
  rt.destroyImmediate(*rt.find("Main Camera"));
  eng::LogCapture log;
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) { p.paintColor = {0, 0, 0, 0}; });
  EXPECT_TRUE(log.contains("No main camera found"));
  mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  frame();
  EXPECT_EQ(c.transparentPixels(), 0);
}

TEST_F(CanvasTest, CanvasSizeAdjustScalesAtEveryInitialisation) {
  eng::Screen::setSize(540, 960);
  // The screen is 960 high, so the factor is 960 / 480 = 2: the adjustment of 10 becomes 20 and
  // the width 540 + 20 = 560.
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) { p.canvasSizeAdjust = {10.0f, 0.0f}; });
  EXPECT_EQ(c.canvasSizeAdjust, glm::vec2(20.0f, 0.0f));
  EXPECT_EQ(c.texWidth, 560);
  c.InitializeEverything();  // now on the image path: its own texture is in the slot
  // The scaled value is written back to the field, so a second initialisation doubles it again.
  // The width does not follow, because the size now comes from the texture in the slot.
  EXPECT_EQ(c.canvasSizeAdjust, glm::vec2(40.0f, 0.0f));
  EXPECT_EQ(c.texWidth, 560);
}

TEST_F(CanvasTest, GridSizeFollowsTheTextureWidth) {
  struct Case {
    int resolution, gridSize;
  };
  // The grid size is the integer quotient 256 / resolution: 128 gives 2, 32 gives 8 and 300 gives
  // 0. Resolution 0 gives 0 as well, without a division.
  for (Case k : {Case{128, 2}, Case{0, 0}, Case{300, 0}, Case{32, 8}}) {
    auto& c = makeCanvas(nullptr, [&](PelsinMasking& p) { p.gridResolution = k.resolution; });
    EXPECT_EQ(c.gridSize, k.gridSize) << k.resolution;
  }
}

TEST_F(CanvasTest, InitialAlphaZeroKeepsTheImagesColours) {
  const Image img = makeImage(64, 32, opaque);
  auto& c = makeCanvas(&img, [](PelsinMasking& p) { p.isInitialAlphaZero = true; });
  for (std::size_t k = 0; k < c.pixels.size(); ++k)
    ASSERT_EQ(c.pixels[k], k % 4 == 3 ? 0 : img.rgba[k]) << k;
  EXPECT_EQ(c.drawingTexture->pixels(), c.pixels);
}

TEST_F(CanvasTest, ClearImageRestoresTheImageIncludingItsTransparentPixels) {
  const Image img =
      makeImage(64, 64, [](int x, int y) -> std::uint8_t { return (x + y) % 3 ? 99 : 0; });
  auto& c = makeCanvas(&img);
  c.paintColor = {0, 0, 0, 7};
  c.DrawCircle(30, 30);
  c.ClearImage();
  EXPECT_EQ(c.pixels, img.rgba);
  EXPECT_EQ(c.transparentPixels(), MaskRaster::countTransparent(img.rgba));
}

TEST_F(CanvasTest, ReinitialisingOnItsOwnTextureKeepsWhatTheTextureShows) {
  const Image img = makeImage(32, 32, opaque);
  auto& c = makeCanvas(&img);
  c.paintColor = {0, 0, 0, 0};
  c.DrawCircle(10, 10);
  c.ClearImageWithAlphaZero();  // uploads the buffer: the texture shows every alpha 0
  const std::weak_ptr<eng::Texture> old = c.drawingTexture;
  // Set-up reads the slot's texture as the new clearing image, so the hidden state becomes what
  // later clears restore and the first image's alphas are gone. The old texture expires only if
  // neither the slot nor the canvas still holds it.
  c.InitializeEverything();  // the slot still holds the canvas's own texture
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(c.texWidth, 32);
  EXPECT_EQ(c.pixels, c.clearPixels);
  EXPECT_EQ(c.transparentPixels(), 32 * 32);
  EXPECT_EQ(slotTexture(), c.drawingTexture);
}

TEST_F(CanvasTest, SetCanvasImageStartsOverFromTheNewImage) {
  const Image first = makeImage(32, 32, opaque);
  const Image second = makeImage(16, 8, [](int x, int) -> std::uint8_t { return x < 4 ? 0 : 50; });
  auto& c = makeCanvas(&first);
  c.SetCanvasImage(textureOf(second));
  EXPECT_EQ(c.texWidth, 16);
  EXPECT_EQ(c.texHeight, 8);
  EXPECT_EQ(c.pixels, second.rgba);
  EXPECT_EQ(c.transparentPixels(), 4 * 8);
}

// A blank canvas's clearing image is its clear colour.
TEST_F(CanvasTest, ClearingImageOperationsOnABlankCanvasUseTheClearColour) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) { p.clearColor = {10, 20, 30, 200}; });
  EXPECT_FALSE(c.usingClearingImage);
  c.ClearImageWithAlphaZero();
  EXPECT_EQ(c.transparentPixels(), 256 * 256);
  // Revealing stores the clearing image's alpha, so the painted pixel ends at the clear colour's
  // 200 and not at 255.
  c.paintColor = {0, 0, 0, 255};  // reveal
  c.DrawCircle(100, 100);
  EXPECT_EQ(c.pixels[(100 * 256 + 100) * 4 + 3], 200);
  c.EraseWithImage(10, 10);
  EXPECT_EQ(c.pixels[(10 * 256 + 10) * 4 + 3], 200);
  c.ClearImageWithImage();
  // 10 + 20 + 30 + 200 = 260, the sum of the clear colour's four bytes.
  for (std::size_t k = 0; k < c.pixels.size(); k += 4)
    ASSERT_EQ(c.pixels[k] + c.pixels[k + 1] + c.pixels[k + 2] + c.pixels[k + 3], 260);
}

TEST_F(CanvasTest, TeardownDestroysTheCanvasTexture) {
  auto& c = makeCanvas();
  const std::weak_ptr<eng::Texture> t = c.drawingTexture;
  // destroy takes effect during a frame, so the texture is checked after one has run.
  rt.destroy(c.gameObject());
  frame();
  EXPECT_TRUE(t.expired());
}

TEST_F(CanvasTest, ExportCopiesTheBuffer) {
  const Image img = makeImage(32, 16, opaque);
  auto& c = makeCanvas(&img);
  c.paintColor = {0, 0, 0, 0};
  c.DrawCircle(5, 5);
  EXPECT_EQ(c.GetCanvasAsTexture()->pixels(), c.pixels);
  // Changed after set-up, the scaler leaves the canvas at 32 x 16 and divides just the size of the
  // export. The 64 bytes compared are its first row of 16 pixels, equal to the first 16 of the
  // canvas's row: copied, not resampled.
  c.resolutionScaler = 2.0f;
  const auto half = c.GetCanvasAsTexture();
  EXPECT_EQ(half->width(), 16);
  EXPECT_EQ(half->height(), 8);
  EXPECT_EQ(std::vector<std::uint8_t>(half->pixels().begin(), half->pixels().begin() + 64),
            std::vector<std::uint8_t>(c.pixels.begin(), c.pixels.begin() + 64));
}

TEST_F(CanvasTest, ScreenshotWithoutARenderSystemIsNoneAndLoggedOnce) {
  auto& c = makeCanvas();
  eng::LogCapture log;
  EXPECT_EQ(c.GetScreenshot(), nullptr);
  EXPECT_EQ(c.GetScreenshot(), nullptr);
  EXPECT_EQ(log.count("GetScreenshot needs a render system"), 1);
}

// ---- Custom brush -----------------------------------------------------------------------------

TEST_F(CanvasTest, CustomBrushStampsTheLoadedImageAndNothingBeforeOneIsLoaded) {
  const Image img = makeImage(256, 256, opaque);
  auto& c = makeCanvas(&img);
  c.SetDrawModeShapes();
  c.paintColor = {0, 0, 0, 0};
  {
    eng::LogCapture log;
    mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
    frame();
    mouse(SDL_MOUSEMOTION, 40, 30);
    frame();
    EXPECT_EQ(c.pixels, img.rgba);
    EXPECT_EQ(log.count("CustomBrush mode without a loaded brush"), 1);
  }
  c.customBrushes.push_back(textureOf(makeImage(3, 3, opaque)));
  // The list has one brush, so index 1 is one past the end. The read is refused with a message
  // until the index is 0.
  c.selectedBrush = 1;
  {
    eng::LogCapture log;
    c.ReadCurrentCustomBrush();
    EXPECT_TRUE(log.contains("selectedBrush 1 is outside customBrushes (1)"));
  }
  c.selectedBrush = 0;
  c.ReadCurrentCustomBrush();
  // The loaded brush is 3 wide: half of it is 1, and the largest start column is 256 - 3 = 253.
  EXPECT_EQ(c.customBrushWidthHalf, 1);
  EXPECT_EQ(c.texWidthMinusCustomBrushWidth, 253);
  // The button is still down from the first block, so a motion is enough to paint. With an opaque
  // brush and the default strength, alpha 255 goes to 248.
  mouse(SDL_MOUSEMOTION, 50, 30);
  frame();
  EXPECT_EQ(c.pixels[(30 * 256 + 50) * 4 + 3], 248);
}

// ---- Coverage reports -------------------------------------------------------------------------

TEST_F(CanvasTest, EveryThirtiethStampReportsEvenWhenOutsideTheTexture) {
  auto& c = makeCanvas();
  auto& w = c.gameObject().addComponent<Watcher>();
  c.OnPrecentageAlphaChange.subscribe(w, &Watcher::koibnaam);
  c.paintColor = {0, 0, 0, 0};
  // The countdown runs per stamp call, not per changed pixel. These stamps miss the canvas, so the
  // first report still gives -100, the value of a canvas without transparent pixels.
  for (int n = 0; n < 29; ++n) c.DrawCircle(-500, -500);
  EXPECT_TRUE(w.reports.empty());
  c.DrawCircle(-500, -500);
  ASSERT_EQ(w.reports.size(), 1u);
  EXPECT_EQ(w.reports[0], -100.0f);
  c.ClearImageWithAlphaZero();
  for (int n = 0; n < 30; ++n) c.DrawCircle(9999, 0);
  ASSERT_EQ(w.reports.size(), 2u);
  EXPECT_EQ(w.reports[1], 100.0f);
  EXPECT_EQ(c.checkAlphaValue, 30);
}

TEST_F(CanvasTest, SubscriptionsAreKnownByComponentAndHandler) {
  auto& c = makeCanvas();
  auto& a = c.gameObject().addComponent<Watcher>();
  auto& b = c.gameObject().addComponent<Watcher>();
  std::vector<std::string> order;
  // The handler removes another subscriber while a report is being delivered, and does so again in
  // the second report, when that subscription is already gone.
  struct Tagged : eng::Component {
    std::vector<std::string>* order = nullptr;
    PelsinMasking* canvas = nullptr;
    Watcher* other = nullptr;
    void first(float) {
      order->push_back("first");
      canvas->OnPrecentageAlphaChange.unsubscribe(*other, &Watcher::koibnaam);  // next report
    }
    void second(float) { order->push_back("second"); }
  };
  auto& t = c.gameObject().addComponent<Tagged>();
  t.order = &order;
  t.canvas = &c;
  t.other = &b;
  c.OnPrecentageAlphaChange.subscribe(t, &Tagged::first);
  c.OnPrecentageAlphaChange.subscribe(a, &Watcher::koibnaam);
  c.OnPrecentageAlphaChange.subscribe(b, &Watcher::koibnaam);
  c.OnPrecentageAlphaChange.subscribe(t, &Tagged::second);
  // Both removals have a near match that must survive: b uses the same handler as a, and t is
  // still subscribed with first.
  c.OnPrecentageAlphaChange.unsubscribe(a, &Watcher::koibnaam);
  c.OnPrecentageAlphaChange.unsubscribe(t, &Tagged::second);
  // 60 stamps make two reports. The second must no longer reach b, while first runs in both.
  for (int n = 0; n < 60; ++n) c.DrawCircle(-99, -99);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "first"}));
  EXPECT_TRUE(a.reports.empty());
  EXPECT_EQ(b.reports.size(), 1u) << "removed during a report: gone from the next one";
}

// The subscriber list used to grow (and move) under the handler that was running.
TEST_F(CanvasTest, AHandlerThatSubscribesOthersWhileCalledIsNotPulledFromUnderItself) {
  auto& c = makeCanvas();
  struct Recruiter : eng::Component {
    PelsinMasking* canvas = nullptr;
    std::vector<Watcher*> recruits;
    int calls = 0;
    void recruit(float) {
      // The list of recruits is emptied after the first call, so each watcher is subscribed once.
      // It misses the report in progress and gets the second one, which makes one report each.
      ++calls;
      for (Watcher* w : recruits) canvas->OnPrecentageAlphaChange.subscribe(*w, &Watcher::koibnaam);
      recruits.clear();
    }
  };
  auto& r = c.gameObject().addComponent<Recruiter>();
  r.canvas = &c;
  std::vector<Watcher*> watchers;
  // A hundred additions are far more than a small list is likely to have room for, so its storage
  // is expected to move during the handler.
  for (int n = 0; n < 100; ++n) watchers.push_back(&c.gameObject().addComponent<Watcher>());
  r.recruits = watchers;
  c.OnPrecentageAlphaChange.subscribe(r, &Recruiter::recruit);
  for (int n = 0; n < 60; ++n) c.DrawCircle(-99, -99);
  EXPECT_EQ(r.calls, 2);
  for (Watcher* w : watchers) EXPECT_EQ(w->reports.size(), 1u) << "from the next report on";
}

TEST_F(CanvasTest, ASubscriberRunsInsideTheLineThatCausedTheReport) {
  auto& c = makeCanvas();
  struct Switcher : eng::Component {
    PelsinMasking* canvas = nullptr;
    void koibnaam(float) { canvas->paintColor.a = 0; }
  };
  auto& s = c.gameObject().addComponent<Switcher>();
  s.canvas = &c;
  c.OnPrecentageAlphaChange.subscribe(s, &Switcher::koibnaam);
  c.paintColor = {0, 0, 0, 100};
  c.brushSizeDiv4 = 0;
  c.SetBrushSize(1);
  c.brushSizeDiv4 = 0;
  // With spacing 0 each of the 60 cells is stamped. Stamp 30, at x = 29, triggers the report, so
  // the handler's alpha 0 applies from x = 30. A stamp of radius 1 also covers the column to its
  // left, so pixel 29 is overwritten and 28 is the last to keep 100.
  c.DrawLine(0, 100, 59, 100);  // stamps 1..30 with alpha 100, then 31..60 with 0
  EXPECT_EQ(c.pixels[(100 * 256 + 28) * 4 + 3], 100);
  EXPECT_EQ(c.pixels[(100 * 256 + 30) * 4 + 3], 0);
}

// ---- Uploads ----------------------------------------------------------------------------------

TEST_F(CanvasTest, ThrottledUploadsWaitForTheIntervalAndStopTouchFreezesThem) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.realTimeTexUpdate = false;
    p.paintColor = {0, 0, 0, 0};
  });
  // The texture matches the buffer only when no painted change is waiting for an upload.
  auto shown = [&] { return c.drawingTexture->pixels() == c.pixels; };
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  frame(0.05f);  // t = 0.05: upload, next at 0.15
  EXPECT_TRUE(shown());
  EXPECT_FLOAT_EQ(c.nextTextureUpdate, 0.15f);
  // A pixel far from the stroke that only the texture has: an upload of just the changed
  // rectangle leaves it alone.
  c.drawingTexture->data()[(200 * 256 + 20) * 4] = 77;
  mouse(SDL_MOUSEMOTION, 120, 100);
  frame(0.05f);  // t = 0.1: waits
  EXPECT_FALSE(shown());
  EXPECT_TRUE(c.textureNeedsUpdate);
  // At t = 0.2 the deadline of 0.15 has passed, so it is stopTouch alone that holds back the
  // upload from the frame before.
  c.stopTouch = true;
  mouse(SDL_MOUSEMOTION, 140, 140);
  frame(0.1f);  // t = 0.2: frozen, nothing painted, nothing uploaded
  EXPECT_EQ(c.pixels[(140 * 256 + 140) * 4 + 3], 255);
  // Pixel (140, 100) tells the strokes apart: the stamp at x = 100 ends at 123, and the one at 120
  // reaches 143. It is painted in the buffer but not yet in the texture.
  EXPECT_EQ(c.drawingTexture->pixels()[(100 * 256 + 140) * 4 + 3], 255);
  c.stopTouch = false;
  mouse(SDL_MOUSEBUTTONUP, 140, 140);
  frame(0.01f);
  EXPECT_FALSE(c.textureNeedsUpdate);
  EXPECT_EQ(c.drawingTexture->pixels()[(100 * 256 + 140) * 4 + 3], 0);
  // The 77 is in the texture but not in the buffer, so an upload of the whole canvas would have
  // erased it.
  EXPECT_EQ(c.drawingTexture->pixels()[(200 * 256 + 20) * 4], 77);
}

TEST_F(CanvasTest, ThrottledUploadWaitsOnAFrameExactlyAtTheDeadline) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.realTimeTexUpdate = false;
    // 0.25 and its sums are exact in binary, so the second frame falls precisely on the deadline
    // of 0.5, and an upload there would mean the test is >= instead of >.
    p.textureUpdateSpeed = 0.25f;
  });
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  frame(0.25f);  // t = 0.25 > 0: upload, next at 0.5
  mouse(SDL_MOUSEMOTION, 110, 100);
  frame(0.25f);  // t = 0.5: not strictly later
  EXPECT_TRUE(c.textureNeedsUpdate);
  frame(0.25f);
  EXPECT_FALSE(c.textureNeedsUpdate);
  EXPECT_EQ(c.drawingTexture->pixels(), c.pixels);
}

// ---- Single pointer -------------------------------------------------------------------------

TEST_F(CanvasTest, ADragWithinOneFrameStampsTheEndAndEverySeventhCell) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) { p.paintColor = {0, 0, 0, 0}; });
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  frame();
  ReferenceMask ref = referenceOf(c);
  mouse(SDL_MOUSEMOTION, 200, 100);
  frame();
  const RoundBrush b = RoundBrush::ofRadius(24);
  // A held pointer stamps its own position first and then the join from the last one. The spacing
  // is 24 / 4 = 6, so the join stamps 106, 113 and so on to 197, and without the first stamp the
  // end would be missed.
  ref.drawCircle(200, 100, b, 0);
  for (int x = 106; x <= 200; x += 7) ref.drawCircle(x, 100, b, 0);
  EXPECT_EQ(c.pixels, ref.pixels);
}

TEST_F(CanvasTest, APointerThatLeavesTheCanvasRestartsWithoutAJoin) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.paintColor = {0, 0, 0, 0};
    // Radius 2 gives spacing 2 / 4 = 0, so a join would stamp each cell on the way and could not
    // miss the middle by chance.
    p.SetBrushSize(2);
  });
  ray->hits = true;
  mouse(SDL_MOUSEBUTTONDOWN, 20, 128);
  frame();
  // Off the canvas: the fake quad ends at the screen's edge, so aim through a hole instead.
  ray->hits = false;
  mouse(SDL_MOUSEMOTION, 128, 128);
  frame();
  EXPECT_TRUE(c.wentOutside);
  ray->hits = true;
  mouse(SDL_MOUSEMOTION, 230, 128);
  frame();
  EXPECT_EQ(c.pixels[(128 * 256 + 128) * 4 + 3], 255) << "no line across the gap";
  EXPECT_EQ(c.pixels[(128 * 256 + 230) * 4 + 3], 0);
}

TEST_F(CanvasTest, FollowModePaintsUnderTheObjectWhileThePointerIsHeld) {
  auto& target = rt.createObject("shower spray");
  // One world unit is one pixel and the origin is at 128: 128 - 28 = 100 and 128 + 22 = 150.
  target.transform().localPosition = {-28.0f, 22.0f, 0.0f};  // screen / texture (100, 150)
  auto& c = makeCanvas(nullptr, [&](PelsinMasking& p) {
    p.paintColor = {0, 0, 0, 0};
    p.isFollowObject = true;
    p.objectToFollow = &target;
  });
  frame();
  EXPECT_EQ(c.transparentPixels(), 0) << "released: nothing";
  // The pointer is pressed far from the object. It decides when to paint, while the object's
  // position decides where, so (3, 3) stays opaque.
  mouse(SDL_MOUSEBUTTONDOWN, 3, 3);
  frame();
  EXPECT_EQ(c.pixels[(150 * 256 + 100) * 4 + 3], 0);
  EXPECT_EQ(c.pixels[(3 * 256 + 3) * 4 + 3], 255);
  coverWithUi();
  // The new position is pixel (178, 178), which has not been painted before, so a stamp made in
  // spite of the UI would show there.
  target.transform().localPosition = {50.0f, 50.0f, 0.0f};
  frame();
  EXPECT_EQ(c.pixels[(178 * 256 + 178) * 4 + 3], 255) << "over UI: nothing";
}

TEST_F(CanvasTest, LineModeOnThePointerReachesAQuarterRadiusBeyondBothEnds) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.paintColor = {0, 0, 0, 0};
    p.drawMode = DrawMode::ShapeLines;
  });
  ReferenceMask ref = referenceOf(c);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  frame();
  EXPECT_TRUE(c.haveStartedLine);
  // The preview line is set in world units: 100 - 128 = -28. After the release its points are
  // parked at 99999, far out of view.
  EXPECT_EQ(line->getPosition(0), glm::vec3(-28.0f, -28.0f, 0.0f));
  mouse(SDL_MOUSEMOTION, 200, 100);
  frame();
  EXPECT_EQ(line->getPosition(1), glm::vec3(72.0f, -28.0f, 0.0f));
  EXPECT_EQ(c.pixels, ref.pixels) << "the preview paints nothing";
  mouse(SDL_MOUSEBUTTONUP, 200, 100);
  frame();
  // The line is lengthened by brushSizeDiv4 = 6 at both ends, so 100 to 200 becomes 94 to 206. The
  // stamps fall on 100, 107 and so on to 205.
  referenceLine(ref, 94, 100, 206, 100, 6, RoundBrush::ofRadius(24), 0);
  EXPECT_EQ(c.pixels, ref.pixels);
  EXPECT_FALSE(c.haveStartedLine);
  EXPECT_EQ(line->getPosition(0), glm::vec3(99999.0f));
}

TEST_F(CanvasTest, PreviewMarkersAreCopiedTintedAndParked) {
  eng::registerRenderTypes();
  auto& marker = rt.createObject("marker");
  marker.addComponent<eng::SpriteRenderer>();
  auto& c = makeCanvas(nullptr, [&](PelsinMasking& p) {
    p.previewLineCircle = &marker;
    p.paintColor = {1, 2, 3, 4};
  });
  ASSERT_NE(c.previewLineCircleStart, nullptr);
  ASSERT_NE(c.previewLineCircleEnd, nullptr);
  EXPECT_NE(c.previewLineCircleStart, &marker);
  EXPECT_EQ(c.previewLineCircleEnd->transform().position(), glm::vec3(99999.0f));
  // The markers are scaled to 0.8 of the brush radius, 19.2, while the preview line is as wide as
  // the brush's diameter, 2 x 24 = 48.
  EXPECT_EQ(c.previewLineCircleEnd->transform().localScale, glm::vec3(24.0f * 0.8f));
  ASSERT_NE(c.previewLineCircleStart->getComponent<eng::SpriteRenderer>(), nullptr);
  EXPECT_EQ(c.previewLineCircleStart->getComponent<eng::SpriteRenderer>()->color,
            eng::toColor({1, 2, 3, 4}));
  EXPECT_EQ(line->startWidth, 48.0f);
  c.SetPaintColor({9, 9, 9, 9});
  EXPECT_EQ(line->endColor, eng::toColor({9, 9, 9, 9}));
}

TEST_F(CanvasTest, BrushSizeIsClampedAndSetsTheSpacing) {
  auto& c = makeCanvas();
  c.SetBrushSize(0);
  // The setter's lower limit is 1, although set-up lets a size of 0 stand. The spacing is an
  // integer quotient: 1 / 4 = 0 and 999 / 4 = 249.
  EXPECT_EQ(c.brushSize, 1);
  EXPECT_EQ(c.brushSizeDiv4, 0);
  c.SetBrushSize(2000);
  EXPECT_EQ(c.brushSize, 999);
  EXPECT_EQ(c.brushSizeDiv4, 249);
  EXPECT_EQ(c.brushSizeX4, 4 * 999 * 999);
}

// ---- Multi-touch ------------------------------------------------------------------------------

TEST_F(CanvasTest, TwoFingersPaintIndependentStrokesAndALiftedFingerStartsAfresh) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.enableTouch = true;
    p.paintColor = {0, 0, 0, 0};
    p.SetBrushSize(2);
  });
  ReferenceMask ref = referenceOf(c);
  const RoundBrush b = RoundBrush::ofRadius(2);
  finger(SDL_FINGERDOWN, 11, 20, 20);
  finger(SDL_FINGERDOWN, 12, 200, 20);
  frame();
  finger(SDL_FINGERMOTION, 11, 20, 60);
  finger(SDL_FINGERMOTION, 12, 200, 60);
  frame();
  // The expected result for each finger is a stamp at both ends and a join along its own column. A
  // mix-up of the two last positions would draw a line across from column 20 to 200.
  for (auto [x0, x1] : {std::pair{20, 20}, std::pair{200, 200}}) {
    ref.drawCircle(x0, 20, b, 0);
    ref.drawCircle(x1, 60, b, 0);
    referenceLine(ref, x0, 20, x1, 60, 0, b, 0);
  }
  EXPECT_EQ(c.pixels, ref.pixels);
  finger(SDL_FINGERUP, 12, 200, 60);
  frame();
  finger(SDL_FINGERDOWN, 13, 200, 200);  // gets finger id 1 again
  frame();
  // A leftover last position for this finger id would join (200, 60) to (200, 200). Finger 11 is
  // still down at (20, 60), where another stamp of alpha 0 changes nothing.
  ref.drawCircle(200, 200, b, 0);
  EXPECT_EQ(c.pixels, ref.pixels) << "no join to the lifted finger's stroke";
}

TEST_F(CanvasTest, AFingerThatLeavesTheCanvasIsJoinedWhenItComesBack) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.enableTouch = true;
    p.paintColor = {0, 0, 0, 0};
    p.SetBrushSize(2);
  });
  finger(SDL_FINGERDOWN, 5, 20, 128);
  frame();
  // Unlike the single pointer, a finger keeps its last position while it is off the canvas, so the
  // next hit is joined to column 20 and the line passes through 128.
  ray->hits = false;
  finger(SDL_FINGERMOTION, 5, 128, 128);
  frame();
  ray->hits = true;
  finger(SDL_FINGERMOTION, 5, 230, 128);
  frame();
  EXPECT_EQ(c.pixels[(128 * 256 + 128) * 4 + 3], 0) << "a straight line across the gap";
}

TEST_F(CanvasTest, FingerIdsFromTwentyOnAreIgnored) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.enableTouch = true;
    p.paintColor = {0, 0, 0, 0};
    p.SetBrushSize(1);
  });
  // Fingers stand 10 pixels apart and radius 1 reaches one pixel, so no finger can paint for its
  // neighbour. Finger 19 is at column 195 and finger 20 at 205.
  for (int f = 0; f < 21; ++f) finger(SDL_FINGERDOWN, 100 + f, static_cast<float>(10 * f + 5), 50);
  frame();
  EXPECT_EQ(c.pixels[(50 * 256 + 195) * 4 + 3], 0) << "finger 19 paints";
  EXPECT_EQ(c.pixels[(50 * 256 + 205) * 4 + 3], 255) << "finger 20 does not";
}

TEST_F(CanvasTest, TouchOverUiOrASelectionSuppressesTheFrame) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.enableTouch = true;
    p.paintColor = {0, 0, 0, 0};
  });
  coverWithUi();
  finger(SDL_FINGERDOWN, 1, 50, 50);
  frame();
  EXPECT_EQ(c.transparentPixels(), 0);
  // With the UI gone, the selected object is the one thing left that can hold back the paint. The
  // finger stays down throughout, so motions are enough to try again.
  rt.destroyImmediate(*rt.find("UI"));
  events->SetSelectedGameObject(&rt.createObject("button"));
  finger(SDL_FINGERMOTION, 1, 60, 50);
  frame();
  EXPECT_EQ(c.transparentPixels(), 0);
  events->SetSelectedGameObject(nullptr);
  finger(SDL_FINGERMOTION, 1, 70, 50);
  frame();
  EXPECT_GT(c.transparentPixels(), 0);
}

TEST_F(CanvasTest, LineModeOnTouchEndsAtTheSnappedPoint) {
  auto& c = makeCanvas(nullptr, [](PelsinMasking& p) {
    p.enableTouch = true;
    p.paintColor = {0, 0, 0, 0};
    p.drawMode = DrawMode::ShapeLines;
    p.snapLinesToGrid = true;
    p.gridResolution = 32;  // gridSize 8
  });
  ASSERT_EQ(c.gridSize, 8);
  ReferenceMask ref = referenceOf(c);
  finger(SDL_FINGERDOWN, 3, 100, 100);
  frame();
  // Points snap down to multiples of 256 / 32 = 8: 100 becomes 96, and the end (203.75, 98.25)
  // becomes (200, 96).
  EXPECT_EQ(c.firstClickX, 96);
  finger(SDL_FINGERMOTION, 3, 203.75f, 98.25f);
  frame();
  finger(SDL_FINGERUP, 3, 203.75f, 98.25f);
  frame();
  frame();  // the first frame without touches finishes the line
  // On touch the line runs from one snapped point to the other, without the quarter radius that
  // the pointer's line mode adds at both ends.
  referenceLine(ref, 96, 96, 200, 96, 6, RoundBrush::ofRadius(24), 0);
  EXPECT_EQ(c.pixels, ref.pixels);
  EXPECT_FALSE(c.wasTouching);
}

// ---- Random strokes against the reference ----------------------------------------------------

// Random pointer strokes, line-mode strokes, clears and re-initialisations; after every frame
// the canvas must equal the reference replay and report the reference's coverage values.
TEST_F(CanvasTest, RandomStrokesMatchTheReference) {
  const Image img = makeImage(256, 256, [](int x, int y) -> std::uint8_t {
    // The cast wraps once x passes 215: column 216 gives 256, stored as 0, so that column is
    // transparent in every tile and later columns start again from 1.
    return (x / 16 + y / 16) % 3 == 0 ? 0 : static_cast<std::uint8_t>(40 + x);
  });
  auto& c = makeCanvas(&img, [](PelsinMasking& p) { p.SetBrushSize(5); });
  auto& w = c.gameObject().addComponent<Watcher>();
  c.OnPrecentageAlphaChange.subscribe(w, &Watcher::koibnaam);
  ReferenceMask ref = referenceOf(c);
  std::vector<float> expectedReports;
  // The model starts from the canvas's current countdown, so its reports fall on the same stamps.
  int countdown = c.checkAlphaValue;
  glm::ivec2 at{0}, last{0};
  bool held = false;
  std::mt19937 rng(99);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Mirrors one stamp of the canvas: paint first, then count down, then report the coverage with
  // that stamp included. The order decides the reported value, so stamps must also be replayed in
  // the canvas's order.
  auto stamp = [&](int x, int y) {
    ref.drawCircle(x, y, RoundBrush::ofRadius(c.brushSize), c.paintColor.a);
    if (--countdown == 0) {
      countdown = 30;
      expectedReports.push_back(ref.coverage());
    }
  };
  for (int step = 0; step < 1500; ++step) {
    const int op = pick(0, 99);
    // While the pointer is held, a step can only move or release it. Clears, brush changes and
    // re-initialisations thus happen between strokes, and size and colour stay fixed along one.
    if (op < 60 || held) {
      if (!held) {
        at = {pick(0, 255), pick(0, 255)};
        c.paintColor.a = static_cast<std::uint8_t>(pick(0, 2) == 0 ? 255 : pick(0, 254));
        mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
        held = true;
        last = at;
        stamp(at.x, at.y);
        // The join runs from the point to itself. It adds a second stamp for brush sizes below 4,
        // whose spacing is 0, and none for larger ones; the pixels look the same, but the
        // countdown would drift without it.
        ReferenceMask::drawLine(at.x, at.y, at.x, at.y, c.brushSizeDiv4, stamp);  // the join
      } else if (op < 85) {
        // The clamp keeps the pointer on the canvas, so the rule for leaving and coming back does
        // not come into play.
        at = glm::clamp(last + glm::ivec2(pick(-40, 40), pick(-40, 40)), 0, 255);
        mouse(SDL_MOUSEMOTION, at.x, at.y);
        // The end point is stamped before the join, as the canvas does it. Swapping the two would
        // leave the final pixels alike but could change the coverage in a report that falls within
        // the move.
        stamp(at.x, at.y);
        ReferenceMask::drawLine(last.x, last.y, at.x, at.y, c.brushSizeDiv4, stamp);
        last = at;
      } else {
        mouse(SDL_MOUSEBUTTONUP, last.x, last.y);
        held = false;
      }
    } else if (op < 70) {
      c.ClearImage();
      ref.pixels = ref.clear;
    } else if (op < 78) {
      c.ClearImageWithAlphaZero();
      ref.clearAlpha();
    } else if (op < 84) {
      const int size = pick(1, 12);
      c.SetBrushSize(size);
    } else {
      c.InitializeEverything();  // the slot holds the canvas's own texture: what it shows
      // The new texture is read after the call, since it has become the clearing image. The
      // countdown is not restarted, so reports go on in the same rhythm.
      ref.clear = c.drawingTexture->pixels();
      ref.pixels = ref.clear;
    }
    frame();
    ASSERT_EQ(c.pixels, ref.pixels) << "step " << step;
    ASSERT_EQ(w.reports, expectedReports) << "step " << step;
    // While an upload is still pending the texture may lag behind the buffer, so the two are
    // compared only when none is.
    if (!c.textureNeedsUpdate) {
      ASSERT_EQ(c.drawingTexture->pixels(), c.pixels) << "step " << step;
    }
  }
  EXPECT_GT(w.reports.size(), 20u);
}

// ---- Scene files ------------------------------------------------------------------------------

TEST(CanvasReflection, SceneFieldsAreDescribedInDeclarationOrder) {
  registerCanvasTypes();
  const eng::TypeInfo* type = eng::findType("PelsinMasking");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const auto& f : type->fields) names.push_back(f.name);
  // The size is asserted first, because the checks below index into the list.
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[0], "enableTouch");
  EXPECT_EQ(names[1], "stopTouch");
  EXPECT_EQ(names.back(), "overrideHeight");
  // Operations are looked up by name and must be registered along with the fields; nullptr means
  // the name is unknown.
  EXPECT_NE(type->op("SetDrawModeLine"), nullptr);
  EXPECT_NE(type->op("SetBrushSize"), nullptr);
}

}  // namespace
}  // namespace salon::test
