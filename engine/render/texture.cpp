#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/core/log.h"

namespace eng {

namespace {

// Live renderers by serial: a texture's copy is valid only while its renderer's serial lives,
// so a new renderer at a reused address never inherits stale copies.
std::map<SDL_Renderer*, std::uint64_t>& liveRenderers() {
  static std::map<SDL_Renderer*, std::uint64_t> live;
  return live;
}
std::uint64_t g_nextSerial = 1;

std::uint64_t serialOf(SDL_Renderer* r) {
  auto it = liveRenderers().find(r);
  return it == liveRenderers().end() ? 0 : it->second;
}

PixelRect intersect(PixelRect a, PixelRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

PixelRect unite(PixelRect a, PixelRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

int atLeastOne(int v, const char* what) {
  if (v >= 1) return v;
  logWarning(std::string("texture: ") + what + " " + std::to_string(v) + " raised to 1");
  return 1;
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(atLeastOne(width, "width")),
      height_(atLeastOne(height, "height")),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {
  markAllDirty();
}

Texture::~Texture() {
  releaseGpu();
}

std::shared_ptr<Texture> Texture::load(const std::string& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) {
    logError("texture: cannot load \"" + file + "\": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    logError("texture: cannot convert \"" + file + "\": " + SDL_GetError());
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
  // Image files store the top row first; our row 0 is the bottom (v = 0).
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) +
                      static_cast<size_t>(rgba->h - 1 - y) * static_cast<size_t>(rgba->pitch);
    std::memcpy(tex->pixels_.data() + static_cast<size_t>(y) * rowBytes, src, rowBytes);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return tex;
}

Color32 Texture::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::setPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  markDirty({x, y, 1, 1});
}

bool Texture::loadRaw(const std::uint8_t* bytes, size_t size) {
  if (size != pixels_.size()) {
    logError("texture: raw data of " + std::to_string(size) + " bytes for a " +
             std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    return false;
  }
  std::memcpy(pixels_.data(), bytes, size);
  markAllDirty();
  return true;
}

void Texture::setPixels(PixelRect rect, const std::uint8_t* bytes) {
  const PixelRect cut = intersect(rect, {0, 0, width_, height_});
  if (cut.empty()) return;
  const size_t rowBytes = static_cast<size_t>(cut.w) * 4;
  for (int y = cut.y; y < cut.y + cut.h; ++y) {
    const size_t src = (static_cast<size_t>(y - rect.y) * static_cast<size_t>(rect.w) +
                        static_cast<size_t>(cut.x - rect.x)) *
                       4;
    const size_t dst =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(cut.x)) * 4;
    std::memcpy(&pixels_[dst], bytes + src, rowBytes);
  }
  markDirty(cut);
}

void Texture::markDirty(PixelRect rect) {
  dirty_ = unite(dirty_, intersect(rect, {0, 0, width_, height_}));
}

SDL_Texture* Texture::sync(SDL_Renderer* renderer) {
  const std::uint64_t serial = serialOf(renderer);
  if (serial == 0) {
    logError("texture: sync with an unknown renderer");
    return nullptr;
  }
  if (gpu_ && gpuSerial_ != serial) releaseGpu();
  if (!gpu_) {
    gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_,
                             height_);
    if (!gpu_) {
      logError(std::string("texture: cannot create: ") + SDL_GetError());
      return nullptr;
    }
    gpuOwner_ = renderer;
    gpuSerial_ = serial;
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(
        gpu_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    gpuFilter_ = filterMode;
    markAllDirty();
  }
  if (gpuFilter_ != filterMode) {
    SDL_SetTextureScaleMode(
        gpu_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    gpuFilter_ = filterMode;
  }
  if (!dirty_.empty()) {
    const SDL_Rect r{dirty_.x, dirty_.y, dirty_.w, dirty_.h};
    const size_t start = (static_cast<size_t>(dirty_.y) * static_cast<size_t>(width_) +
                          static_cast<size_t>(dirty_.x)) *
                         4;
    SDL_UpdateTexture(gpu_, &r, pixels_.data() + start, width_ * 4);
    ++stats_.updates;
    stats_.pixels += static_cast<long long>(dirty_.w) * dirty_.h;
    stats_.last = dirty_;
    dirty_ = {};
  }
  return gpu_;
}

void Texture::releaseGpu() {
  if (gpu_ && serialOf(gpuOwner_) == gpuSerial_) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  gpuOwner_ = nullptr;
  gpuSerial_ = 0;
}

void Texture::rendererCreated(SDL_Renderer* renderer) {
  liveRenderers()[renderer] = g_nextSerial++;
}

void Texture::rendererDestroying(SDL_Renderer* renderer) {
  liveRenderers().erase(renderer);
}

}  // namespace eng
