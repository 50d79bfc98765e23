#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_plan.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

struct Entry {
  int layer;
  int order;
  Component* component;
};

// Depth first through active objects: parents before children, siblings in order.
void collect(GameObject& o, std::vector<Entry>& world, std::vector<Entry>& overlays) {
  if (!o.activeSelf() || o.pendingDestroy()) return;
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* r = dynamic_cast<Renderer*>(c.get()))
      world.push_back({SortingLayers::index(r->sortingLayerName), r->sortingOrder, r});
    else if (auto* s = dynamic_cast<ScreenOverlay*>(c.get()))
      overlays.push_back({0, s->overlayOrder(), s});
  }
  for (Transform* child : o.transform().children()) collect(child->gameObject(), world, overlays);
}

RenderSystem* installed = nullptr;

int SDLCALL watchEvents(void* self, SDL_Event* e) {
  auto* rs = static_cast<RenderSystem*>(self);
  if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_F11 && !e->key.repeat)
    rs->toggleFullscreen();
  // The window lost what it showed (uncovered, resized, the renderer's textures lost).
  const bool lost =
      (e->type == SDL_WINDOWEVENT && (e->window.event == SDL_WINDOWEVENT_EXPOSED ||
                                      e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) ||
      e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET;
  if (lost) rs->forgetShown();
  return 0;
}

bool sameList(const DrawList& a, const DrawList& b) {
  auto sameBytes = [](const auto& x, const auto& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(x[0])) == 0;
  };
  auto sameBatch = [](const DrawList::Batch& x, const DrawList::Batch& y) {
    return x.texture == y.texture && x.firstIndex == y.firstIndex && x.indexCount == y.indexCount &&
           x.quads == y.quads && x.style == y.style;
  };
  return sameBytes(a.vertices(), b.vertices()) && sameBytes(a.indices(), b.indices()) &&
         std::equal(a.batches().begin(), a.batches().end(), b.batches().begin(), b.batches().end(),
                    sameBatch);
}

// SDL's software renderer fills textured triangles with fixed-point texture coordinates that
// go wrong on large textures (seams, repeated strips), turned ones about 7 times slower and a
// texel short. SDL_RenderCopyExF draws a whole rectangle, upright or turned, correctly.
struct RectCopy {
  SDL_Rect src;
  SDL_FRect dst;
  double angle;
  SDL_RendererFlip flip;
  Color32 tint;
};

// An evenly tinted rectangle as a copy; false for anything else (sheared, tinted per corner...).
bool asCopy(const Texture& t, const DrawVertex* v, RectCopy& out) {
  const glm::vec2 across = v[1].position - v[0].position, up = v[3].position - v[0].position;
  const float w = glm::length(across), h = glm::length(up);
  if (w <= 0.0f || h <= 0.0f) return false;
  if (std::abs(glm::dot(across, up)) > 1e-3f * w * h) return false;
  if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color))
    return false;
  if (v[0].uv.y != v[1].uv.y || v[0].uv.x != v[3].uv.x) return false;
  const float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
  const float u0 = std::min(v[0].uv.x, v[1].uv.x), u1 = std::max(v[0].uv.x, v[1].uv.x);
  const float v0 = std::min(v[0].uv.y, v[3].uv.y), v1 = std::max(v[0].uv.y, v[3].uv.y);
  out.src = {static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
             static_cast<int>(std::lround((u1 - u0) * tw)),
             static_cast<int>(std::lround((v1 - v0) * th))};
  const glm::vec2 c = (v[0].position + v[2].position) * 0.5f;
  out.dst = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  // Row 0 is the bottom of a quad but the top of a copy: upright images flip vertically.
  bool flipV = v[3].uv.y >= v[0].uv.y;
  if (across.x * up.y - across.y * up.x > 0.0f) flipV = !flipV;  // mirrored
  const bool flipH = v[1].uv.x < v[0].uv.x;
  out.flip = static_cast<SDL_RendererFlip>((flipV ? SDL_FLIP_VERTICAL : 0) |
                                           (flipH ? SDL_FLIP_HORIZONTAL : 0));
  out.angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
  out.tint = v[0].color;
  return true;
}

// An opaque batch goes out unblended. SDL takes the blend mode with each queued draw, so it
// is set for the batch and put back when the batch is queued.
class Unblended {
 public:
  Unblended(SDL_Renderer* r, SDL_Texture* tex, bool opaque)
      : renderer_(r), texture_(tex), opaque_(opaque) {
    set(SDL_BLENDMODE_NONE);
  }
  ~Unblended() { set(SDL_BLENDMODE_BLEND); }
  Unblended(const Unblended&) = delete;
  Unblended& operator=(const Unblended&) = delete;

 private:
  void set(SDL_BlendMode mode) {
    if (!opaque_) return;
    if (texture_)
      SDL_SetTextureBlendMode(texture_, mode);
    else
      SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  bool opaque_;
};

// The part of a copy that falls on a w x h window; false when none of it does. An upright copy
// is cut to whole texels, so that its scale stays exact: SDL's software renderer stretches and
// flips a copy through a surface of the whole destination's size, seen or not, and a backdrop
// reaching far past the screen would cost all of that every frame.
bool clipToWindow(RectCopy& c, float w, float h) {
  if (c.dst.x >= w || c.dst.y >= h || c.dst.x + c.dst.w <= 0.0f || c.dst.y + c.dst.h <= 0.0f)
    return std::abs(c.angle) > 1e-3;  // a turned copy may still reach in
  if (std::abs(c.angle) > 1e-3 || c.src.w <= 0 || c.src.h <= 0) return true;
  auto cut = [](float& at, float& size, int& src, int& count, float limit, bool flipped) {
    const float k = size / static_cast<float>(count);  // pixels per texel
    // A texel to spare on each side: SDL rounds the destination to whole pixels.
    const int first = std::max(0, static_cast<int>(std::floor(-at / k)) - 1);
    const int last = std::min(count, static_cast<int>(std::ceil((limit - at) / k)) + 1);
    at += static_cast<float>(first) * k;
    size = static_cast<float>(last - first) * k;
    src += flipped ? count - last : first;  // a flipped copy shows its last texels first
    count = last - first;
  };
  cut(c.dst.x, c.dst.w, c.src.x, c.src.w, w, (c.flip & SDL_FLIP_HORIZONTAL) != 0);
  cut(c.dst.y, c.dst.h, c.src.y, c.src.h, h, (c.flip & SDL_FLIP_VERTICAL) != 0);
  return true;
}

void drawCopy(SDL_Renderer* r, SDL_Texture* tex, const RectCopy& c) {
  SDL_SetTextureColorMod(tex, c.tint.r, c.tint.g, c.tint.b);
  SDL_SetTextureAlphaMod(tex, c.tint.a);
  SDL_RenderCopyExF(r, tex, &c.src, &c.dst, c.angle, nullptr, c.flip);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
}

// Blending over a cleared-transparent target leaves colours multiplied by their coverage; a
// picture's colours are straight.
void unpremultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t k = 0; k + 3 < rgba.size(); k += 4) {
    const unsigned a = rgba[k + 3];
    if (a == 0 || a == 255) continue;
    for (std::size_t c = k; c < k + 3; ++c)
      rgba[c] = static_cast<std::uint8_t>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
  }
}

// The active renderers of `rt`: world ones in draw order, then overlays in theirs.
void collectFrame(Runtime& rt, std::vector<Entry>& world, std::vector<Entry>& overlays,
                  GameObject* only = nullptr) {
  if (only)
    collect(*only, world, overlays);
  else
    for (GameObject* root : rt.roots()) collect(*root, world, overlays);
  auto byLayerThenOrder = [](const Entry& a, const Entry& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  };
  std::stable_sort(world.begin(), world.end(), byLayerThenOrder);
  std::stable_sort(overlays.begin(), overlays.end(), byLayerThenOrder);
}

}  // namespace

void buildFrame(Runtime& rt, DrawList& list, int width, int height) {
  list.clear();
  std::vector<Entry> world, overlays;
  collectFrame(rt, world, overlays);
  if (Camera* cam = Camera::main()) {
    list.worldToWindow = viewIntoArea(cam->viewProjection(), {0, 0, width, height});
    for (const Entry& e : world) static_cast<Renderer*>(e.component)->draw(list);
  }
  for (const Entry& e : overlays) static_cast<ScreenOverlay*>(e.component)->drawOverlay(list);
}

void buildWorld(Runtime& rt, DrawList& list, GameObject* only) {
  std::vector<Entry> world, overlays;
  collectFrame(rt, world, overlays, only);
  for (const Entry& e : world) static_cast<Renderer*>(e.component)->draw(list);
}

glm::mat4 viewIntoArea(const glm::mat4& viewProjection, const PixelRect& area) {
  const float w = static_cast<float>(area.w), h = static_cast<float>(area.h);
  glm::mat4 clipToArea(1.0f);
  clipToArea[0][0] = w * 0.5f;
  clipToArea[1][1] = -h * 0.5f;
  clipToArea[3] = glm::vec4(static_cast<float>(area.x) + w * 0.5f,
                            static_cast<float>(area.y) + h * 0.5f, 0.0f, 1.0f);
  return clipToArea * viewProjection;
}

glm::mat4 orthographicView(glm::vec2 centre, float halfHeight, float aspect) {
  glm::mat4 m(1.0f);
  m[0][0] = 1.0f / (halfHeight * aspect);
  m[1][1] = 1.0f / halfHeight;
  m[3] = glm::vec4(-centre.x * m[0][0], -centre.y * m[1][1], 0.0f, 1.0f);
  return m;
}

RenderSystem::RenderSystem(const RenderOptions& options) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      logError(std::string("render: cannot start video: ") + SDL_GetError());
      return;
    }
    videoInitialised_ = true;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.headless) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height), flags);
  if (!window_) {
    logError(std::string("render: cannot open a window: ") + SDL_GetError());
    return;
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!options.software)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
  if (!renderer_) {
    logError(std::string("render: cannot create a renderer: ") + SDL_GetError());
    return;
  }
  Texture::rendererCreated(renderer_);
  software_ = rendererName() == "software";
  skipShown_ = options.skipShown;
  keepStill_ = options.keepStill && SDL_RenderTargetSupported(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_AddEventWatch(watchEvents, this);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Screen::setSize(w, h);
  logInfo("render: " + rendererName() + " " + std::to_string(w) + " x " + std::to_string(h));
}

RenderSystem::~RenderSystem() {
  if (installed == this) installed = nullptr;
  if (runtime_ && Runtime::currentOrNull() == runtime_) runtime_->setHook(Phase::Render, {});
  SDL_DelEventWatch(watchEvents, this);
  if (renderer_) {
    if (stillTexture_) SDL_DestroyTexture(stillTexture_);
    Texture::rendererDestroying(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderSystem::install(Runtime& rt) {
  runtime_ = &rt;
  installed = this;
  rt.setHook(Phase::Render, [this, &rt] { renderFrame(rt); });
}

void RenderSystem::toggleFullscreen() {
  fullscreenAsked_ = true;
}

void RenderSystem::draw(Runtime& rt) {
  plan(rt, false);
  submitPlan();
}

void RenderSystem::plan(Runtime& rt, bool nextFrame) {
  if (fullscreenAsked_ && window_) {
    fullscreenAsked_ = false;
    const bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Screen::setSize(w, h);
  w = Screen::width();
  h = Screen::height();
  buildFrame(rt, list_, w, h);
  const Camera* cam = Camera::main();
  const Color32 c = toColor32(cam ? cam->backgroundColor : Color(0.0f, 0.0f, 0.0f, 1.0f));
  background_ = {c.r, c.g, c.b, 255};
  const PlanOptions options{.cut = !software_, .unblended = !software_};
  stillUse_ = {};
  if (!keepStill_) {
    planFrame(list_, w, h, plan_, options);
    return;
  }
  // What shows, unchanged: what moves off the screen or stays transparent (a parked hint)
  // does not break the still start, and what moves above does not cut into it.
  planFrame(list_, w, h, shows_, {.cut = false, .unblended = false, .hide = false});
  const DrawList& shows = shows_.list;
  const StillLayers::Screen screen{w, h, background_};
  auto look = [](const Texture* t) {
    return t->revision() * 2 + (t->filterMode == FilterMode::Point ? 1 : 0);
  };
  stillUse_ = nextFrame ? still_.next(shows, screen, look)
                        : StillLayers::Use{still_.usable(shows, screen, look), false};
  if (!stillUse_.redraw && !stillTexture_) {  // never drawn: it failed
    still_.forget();
    stillUse_ = {};
  }
  planFrame(shows, w, h, plan_, options, stillUse_.batches);
  if (stillUse_.redraw) planFrame(shows, w, h, stillPlan_, options, 0, stillUse_.batches);
  if (stillUse_.batches > 0) plan_.clear = false;  // the kept layers' copy covers the screen
}

void RenderSystem::submitPlan() {
  stats_ = {Screen::width(), Screen::height(), 0, 0.0};
  if (stillUse_.batches > 0) {
    drawStill();
  } else if (plan_.clear) {
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(renderer_);
  }
  submit(plan_.list, prepareTextures(plan_.list), Screen::width(), Screen::height());
}

// The kept layers: drawn into their texture first when they changed, then copied over the
// whole screen. Where the texture cannot be had they are drawn straight into the window, and
// from then on every layer is drawn each frame.
void RenderSystem::drawStill() {
  const int w = Screen::width(), h = Screen::height();
  if (stillUse_.redraw) {
    const Textures textures = prepareTextures(stillPlan_.list);
    int tw = 0, th = 0;
    if (stillTexture_ &&
        (SDL_QueryTexture(stillTexture_, nullptr, nullptr, &tw, &th) != 0 || tw != w || th != h)) {
      SDL_DestroyTexture(stillTexture_);
      stillTexture_ = nullptr;
    }
    if (!stillTexture_) {
      stillTexture_ = SDL_CreateTexture(renderer_, SDL_GetWindowPixelFormat(window_),
                                        SDL_TEXTUREACCESS_TARGET, w, h);
      SDL_SetTextureBlendMode(stillTexture_, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(stillTexture_, SDL_ScaleModeNearest);
    }
    const bool target = stillTexture_ && SDL_SetRenderTarget(renderer_, stillTexture_) == 0;
    if (!target) {
      logError(std::string("render: cannot keep the still layers in a texture, drawing them "
                           "every frame: ") +
               SDL_GetError());
      keepStill_ = false;
      still_.forget();
    }
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(renderer_);
    submit(stillPlan_.list, textures, w, h);
    if (!target) return;
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_RenderCopy(renderer_, stillTexture_, nullptr, nullptr);
  ++stats_.draws;
  stats_.pixels += static_cast<double>(w) * h;
}

bool RenderSystem::showsAlready() const {
  if (!shownValid_ || Screen::width() != shownWidth_ || Screen::height() != shownHeight_ ||
      stillUse_.redraw || stillUse_.batches != shownStill_ || plan_.clear != shown_.clear ||
      !(background_ == shownBackground_) || !sameList(plan_.list, shown_.list))
    return false;
  return std::all_of(
      plan_.list.batches().begin(), plan_.list.batches().end(),
      [&](const DrawList::Batch& b) { return !b.texture || b.texture->upToDateOn(renderer_); });
}

void RenderSystem::remember() {
  shown_.list = plan_.list;
  shown_.clear = plan_.clear;
  shownBackground_ = background_;
  shownStill_ = stillUse_.batches;
  shownWidth_ = Screen::width();
  shownHeight_ = Screen::height();
  shownValid_ = true;
}

void RenderSystem::submit(const DrawList& list, const Textures& textures, int width, int height) {
  const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  const auto* indices = reinterpret_cast<const int*>(list.indices().data());
  const int vertexCount = static_cast<int>(list.vertices().size());
  auto corner = [&](std::uint32_t i) { return list.vertices()[list.indices()[i]].position; };
  auto count = [&](std::uint32_t first, std::uint32_t n) {
    for (std::uint32_t i = first; i < first + n; i += 3)
      stats_.pixels += coveredPixels(corner(i), corner(i + 1), corner(i + 2), width, height);
  };
  auto geometry = [&](SDL_Texture* tex, std::uint32_t first, std::uint32_t n) {
    if (n == 0) return;
    SDL_RenderGeometry(renderer_, tex, verts, vertexCount, indices + first, static_cast<int>(n));
    ++stats_.draws;
    count(first, n);
  };
  for (const DrawList::Batch& b : list.batches()) {
    SDL_Texture* tex = b.texture ? textures.at(b.texture) : nullptr;
    if (b.texture && !tex) continue;
    const Unblended unblended(renderer_, tex, b.style.opaque);
    if (!software_ || !b.quads || !tex) {
      geometry(tex, b.firstIndex, b.indexCount);
      continue;
    }
    // Rectangles go out as copies; whatever else is between them as geometry, in order.
    std::uint32_t run = b.firstIndex;
    for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6) {
      RectCopy copy;
      if (!asCopy(*b.texture, &list.vertices()[list.indices()[i]], copy)) continue;
      geometry(tex, run, i - run);
      if (clipToWindow(copy, static_cast<float>(width), static_cast<float>(height))) {
        drawCopy(renderer_, tex, copy);
        ++stats_.draws;
        count(i, 6);
      }
      run = i + 6;
    }
    geometry(tex, run, b.firstIndex + b.indexCount - run);
  }
}

RenderSystem::Textures RenderSystem::prepareTextures(const DrawList& list) {
  // Per texture, for the whole frame (SDL applies a texture's scale mode when the frame is
  // drawn, not per queued draw): every draw sits texel for pixel on the half-size copy, or on
  // the picture itself (then point sampling shows the same).
  struct Exact {
    bool full = true, halved = true;
  };
  std::unordered_map<Texture*, Exact> exact;
  for (const DrawList::Batch& b : list.batches())
    if (b.texture) {
      Exact& e = exact[b.texture];
      e.full = e.full && b.style.nearest;
      e.halved = e.halved && b.style.nearestHalved && !software_;
    }
  std::erase_if(halfFrames_, [&](const auto& e) { return !exact.count(e.first); });
  Textures out;
  for (const auto& [texture, e] : exact) {
    // A picture already up at full size waits a while before it is halved, so that one which
    // only now and then sits on the half-size grid (a bobbing title) keeps its copy.
    int& frames = halfFrames_[texture];
    frames = e.halved ? frames + 1 : 0;
    const bool halved = e.halved && (texture->gpuHalved() || !texture->uploadedTo(renderer_) ||
                                     frames >= kHalvingDelayFrames);
    SDL_Texture* tex = texture->sync(renderer_, halved);
    out[texture] = tex;
    const bool point = (halved ? e.halved : e.full) || texture->filterMode == FilterMode::Point;
    const SDL_ScaleMode want = point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = want;
    if (tex && SDL_GetTextureScaleMode(tex, &now) == 0 && now != want)
      SDL_SetTextureScaleMode(tex, want);
  }
  return out;
}

void RenderSystem::renderFrame(Runtime& rt) {
  presented_ = false;
  if (!renderer_) return;
  plan(rt, true);
  if (skipShown_ && showsAlready()) return;
  submitPlan();
  SDL_RenderPresent(renderer_);
  presented_ = true;
  if (skipShown_) remember();
}

bool RenderSystem::saveScreenshot(const std::string& path) {
  if (!renderer_ || !runtime_) {
    logError("render: no frame for a screenshot");
    return false;
  }
  draw(*runtime_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                         shot->pitch) == 0;
  // Opaque, whatever the renderer left in the alpha channel of the frame.
  if (ok) {
    auto* px = static_cast<std::uint8_t*>(shot->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * shot->pitch + x * 4 + 3] = 255;
  }
  ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) logError("render: cannot write screenshot \"" + path + "\": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

bool RenderSystem::readPixels(const PixelRect& area, std::vector<std::uint8_t>& rgba) {
  rgba.assign(
      area.empty() ? 0 : static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4,
      0);
  if (!renderer_ || !runtime_) {
    logError("render: no frame to read pixels from");
    return false;
  }
  draw(*runtime_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.w, w);
  const int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.h, h);
  if (area.empty() || x0 >= x1 || y0 >= y1) return true;
  const SDL_Rect rect{x0, h - y1, x1 - x0, y1 - y0};  // SDL counts rows from the top
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(rect.w) *
                                 static_cast<std::size_t>(rect.h) * 4);
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, rows.data(), rect.w * 4) !=
      0) {
    logError(std::string("render: cannot read pixels: ") + SDL_GetError());
    return false;
  }
  const auto rowBytes = static_cast<std::size_t>(rect.w) * 4;
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* out =
        &rgba[(static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.w) +
               static_cast<std::size_t>(x0 - area.x)) *
              4];
    std::memcpy(out, &rows[static_cast<std::size_t>(y1 - 1 - y) * rowBytes], rowBytes);
    for (std::size_t k = 3; k < rowBytes; k += 4) out[k] = 255;  // as the screenshot does
  }
  return true;
}

bool RenderSystem::drawPicture(const DrawList& list, int width, int height, Color32 clear,
                               std::vector<std::uint8_t>& rgba) {
  rgba.assign(static_cast<std::size_t>(std::max(width, 0)) *
                  static_cast<std::size_t>(std::max(height, 0)) * 4,
              0);
  if (!renderer_ || width <= 0 || height <= 0) {
    logError("render: no renderer to draw a picture with");
    return false;
  }
  const bool cutOut = clear.a < 255;
  SDL_Texture* target = SDL_CreateTexture(
      renderer_, cutOut ? Uint32{SDL_PIXELFORMAT_ARGB8888} : SDL_GetWindowPixelFormat(window_),
      SDL_TEXTUREACCESS_TARGET, width, height);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
    logError(std::string("render: cannot draw a picture off the screen: ") + SDL_GetError());
    if (target) SDL_DestroyTexture(target);
    return false;
  }
  // Each texture as the renderer holds it now, full size or halved: a picture let go of its CPU
  // pixels would be read from its file again to change that, for one picture. The halved copies
  // are as sharp as a picture of the scene of about the window's size needs.
  Textures textures;
  for (const DrawList::Batch& b : list.batches()) {
    if (!b.texture || textures.count(b.texture)) continue;
    Texture& t = *b.texture;
    SDL_Texture* tex = t.sync(renderer_, t.uploadedTo(renderer_) && t.gpuHalved());
    if (tex)
      SDL_SetTextureScaleMode(
          tex, t.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    textures[b.texture] = tex;
  }
  const FrameStats frame = stats_;  // the stats stay the window's
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, cutOut ? clear.a : 255);
  SDL_RenderClear(renderer_);
  submit(list, textures, width, height);
  const bool ok =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
  if (!ok) logError(std::string("render: cannot read the picture back: ") + SDL_GetError());
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(target);
  stats_ = frame;
  if (cutOut)
    unpremultiply(rgba);
  else
    for (std::size_t k = 3; k < rgba.size(); k += 4) rgba[k] = 255;
  return ok;
}

void RenderSystem::finish() {
  if (!renderer_) return;
  std::uint8_t pixel[4];
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

RenderSystem* RenderSystem::current() {
  return installed;
}

std::string RenderSystem::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

bool RenderSystem::vsync() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int RenderSystem::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::uint32_t RenderSystem::windowId() const {
  return window_ ? SDL_GetWindowID(window_) : 0;
}

}  // namespace eng
