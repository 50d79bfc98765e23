#pragma once
// The SDL_Renderer backend: the window (or a hidden one when headless), the frame's draw list
// and screenshots.
//
// Each frame (Phase::Render): the screen size follows the renderer's output size; world
// renderers are listed in sorting order (renderer.h), then screen overlays; the list is planned
// (draw_plan.h: what would not show is left out); the frame is cleared to the main camera's
// background unless an opaque picture covers it, drawn and presented. A frame that would show
// exactly what the window shows already (the same plan, clear and size, no texture changed
// since, the window not exposed again) is neither drawn nor presented: a still screen costs the
// rasteriser nothing. With keepStill, the still bottom of the frame is kept drawn in a texture
// (still_layers.h) and each frame starts with one opaque copy of it.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/draw_plan.h"
#include "engine/render/still_layers.h"
#include "engine/render/texture.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class GameObject;
class Runtime;

struct RenderOptions {
  int width = 540;  // window size in points; portrait by default
  int height = 960;
  /// Hidden window, nothing shown; with SDL_VIDEODRIVER=dummy the software renderer.
  bool headless = false;
  /// The software renderer even where GL is available (deterministic images).
  bool software = false;
  std::string title = "Sparkle Salon";
  /// Present in step with the display's refresh, where the renderer can (see vsync()).
  bool vsync = false;
  /// Neither draw nor present a frame that the window shows already (see above). Off where
  /// every frame must be drawn (benchmarks, tests of the drawing).
  bool skipShown = false;
  /// Keep the batches at the start of the frame that stay the same drawn in a texture.
  bool keepStill = false;
};

/// Fills `list` with the frame of `rt`: world renderers in draw order, then overlays, seen
/// through the main camera on a `width` x `height` pixel screen. Needs no window.
void buildFrame(Runtime& rt, DrawList& list, int width, int height);
/// Appends the world renderers of `rt` in draw order, seen through `list.worldToWindow` as the
/// caller set it (another view than the main camera's: a picture of the scene). No overlays.
/// With `only`, just the renderers of that object and the active objects under it.
void buildWorld(Runtime& rt, DrawList& list, GameObject* only = nullptr);
/// World to window pixels: `viewProjection` (world to clip space, x and y in -1..1) shown in
/// `area` (pixels, x and y its top-left corner, y down).
glm::mat4 viewIntoArea(const glm::mat4& viewProjection, const PixelRect& area);
/// World to clip space for an upright orthographic view of `halfHeight` world units above and
/// below `centre`, `aspect` (width over height) times as wide.
glm::mat4 orthographicView(glm::vec2 centre, float halfHeight, float aspect);

/// What the latest frame drawn covered (a frame the window showed already is not drawn).
struct FrameStats {
  int width = 0, height = 0;
  int draws = 0;      // geometry and copy calls
  double pixels = 0;  // screen pixels covered by them, overlaps counted again
  double screens() const { return width > 0 && height > 0 ? pixels / (double(width) * height) : 0; }
};

class RenderSystem {
 public:
  /// Opens the window and renderer; ok() tells whether that worked (logged when not).
  explicit RenderSystem(const RenderOptions& options);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  /// Draws every frame of `rt` in its Phase::Render.
  void install(Runtime& rt);
  /// Draws and presents one frame of `rt`, unless the window shows it already (see above).
  void renderFrame(Runtime& rt);
  /// Whether the last renderFrame presented (false when the window already showed the frame).
  bool presented() const { return presented_; }
  /// RenderOptions::skipShown, changed later (a benchmark's still screens).
  void setSkipShown(bool on) {
    skipShown_ = on;
    shownValid_ = false;
  }
  /// Draws the current state of `rt` again and writes it as a PNG; false, logged, on failure.
  bool saveScreenshot(const std::string& path);
  /// Draws the current state of `rt` again and reads `area` of the screen (pixels, origin at
  /// the bottom-left corner, y up, as camera screen points) into `rgba`: area.w x area.h
  /// pixels, row 0 at the bottom as a texture holds them, opaque; where the area leaves the
  /// screen, transparent black. False, logged, without a renderer or installed runtime or
  /// when the renderer cannot be read.
  bool readPixels(const PixelRect& area, std::vector<std::uint8_t>& rgba);
  /// Draws `list` (window pixels of a `width` x `height` picture) into a picture of that size
  /// cleared to `clear`, off the screen, and reads it into `rgba`: rows from the top down,
  /// opaque; with a `clear` alpha below 255 the picture keeps its coverage as straight alpha (a
  /// cut-out: transparent where nothing was drawn). What the window shows is left as it is. False,
  /// logged, when the renderer cannot draw off the screen. Costs what drawing that many pixels
  /// costs, on this frame; textures are drawn from the copies the renderer holds (full size or
  /// halved), none uploaded again.
  bool drawPicture(const DrawList& list, int width, int height, Color32 clear,
                   std::vector<std::uint8_t>& rgba);
  /// Waits until the renderer has drawn everything asked of it so far (reads one pixel back).
  void finish();
  const FrameStats& lastFrameStats() const { return stats_; }
  /// The render system installed last and still alive; none when there is no such.
  static RenderSystem* current();

  /// SDL's name of the renderer ("software", "opengl", ...).
  std::string rendererName() const;
  /// Whether presenting waits for the display's refresh (asked for and granted).
  bool vsync() const;
  /// The refresh rate of the window's display in Hz; 0 when unknown.
  int refreshRate() const;
  /// The window's SDL id (mouse events carry it); 0 without a window.
  std::uint32_t windowId() const;
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  void toggleFullscreen();
  /// The window must be drawn again, whatever the next frame holds (it was uncovered, the
  /// renderer lost its textures...); the kept still layers are drawn again too.
  void forgetShown() {
    shownValid_ = false;
    still_.forget();
  }
  /// The batches at the start of the latest frame planned (of what shows of it, each draw
  /// whole) that the kept still layers stood for.
  std::size_t stillBatches() const { return stillUse_.batches; }

 private:
  using Textures = std::unordered_map<Texture*, SDL_Texture*>;
  void draw(Runtime& rt);
  /// Plans the frame; `nextFrame` when it is the window's next one (not a screenshot).
  void plan(Runtime& rt, bool nextFrame);
  void submitPlan();
  void drawStill();
  /// Draws `list` onto the current target, `width` x `height` pixels.
  void submit(const DrawList& list, const Textures& textures, int width, int height);
  bool showsAlready() const;
  void remember();
  Textures prepareTextures(const DrawList& list);

  /// Frames in a row a picture up at full size must sit texel for pixel on its half-size copy
  /// before it is halved.
  static constexpr int kHalvingDelayFrames = 60;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Runtime* runtime_ = nullptr;
  DrawList list_;
  DrawPlan plan_;
  Color32 background_;  // the main camera's background, opaque: what a clear fills
  FrameStats stats_;
  std::unordered_map<Texture*, int> halfFrames_;  // frames in a row it could have been halved
  bool fullscreenAsked_ = false;
  bool skipShown_ = false;
  // What the window shows: the last presented plan, its clear colour and size. Forgotten when
  // the window must be drawn again whatever the plan (exposed, renderer reset).
  DrawPlan shown_;
  Color32 shownBackground_;
  std::size_t shownStill_ = 0;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool shownValid_ = false;
  bool presented_ = false;
  bool keepStill_ = false;
  StillLayers still_;
  StillLayers::Use stillUse_;            // this frame's
  DrawPlan shows_;                       // what of list_ shows, each draw whole
  DrawPlan stillPlan_;                   // the kept layers, when they are drawn again
  SDL_Texture* stillTexture_ = nullptr;  // what still_ keeps, the screen's size
  bool videoInitialised_ = false;
  bool software_ = false;  // SDL's software renderer: textured rectangles go out as copies
};

}  // namespace eng
