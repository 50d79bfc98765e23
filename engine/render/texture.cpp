#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/reflect/assets.h"
#include "engine/render/coverage.h"

namespace eng {

namespace {

// Live renderers by serial: a texture's copy is valid only while its renderer's serial lives,
// so a new renderer at a reused address never inherits stale copies. Never destroyed: textures
// held by other statics (the asset cache) ask it when they go at exit.
std::map<SDL_Renderer*, std::uint64_t>& liveRenderers() {
  static auto* live = new std::map<SDL_Renderer*, std::uint64_t>;
  return *live;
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

// Each texel of the result the mean of a 2 x 2 block (rounded), channel by channel: what
// bilinear filtering reads of the full picture drawn at exactly half size.
std::vector<std::uint8_t> halve(const std::vector<std::uint8_t>& rgba, int width, int height) {
  const int w = width / 2, h = height / 2;
  std::vector<std::uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* a = &rgba[static_cast<size_t>(2 * y) * row];
    const std::uint8_t* b = a + row;
    std::uint8_t* o = &out[static_cast<size_t>(y) * static_cast<size_t>(w) * 4];
    for (int x = 0; x < w * 4; ++x) {
      const int k = (x / 4) * 8 + x % 4;
      o[x] = static_cast<std::uint8_t>((a[k] + a[k + 4] + b[k] + b[k + 4] + 2) / 4);
    }
  }
  return out;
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

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string file)
    : width_(width), height_(height), pixels_(std::move(pixels)), file_(std::move(file)) {
  coverage_ =
      std::make_shared<TextureCoverage>(TextureCoverage::measure(pixels_.data(), width_, height_));
  markAllDirty();
}

Texture::~Texture() {
  releaseGpu();
}

namespace {

// Pictures larger than this a side are refused, a PNG before it is decoded: a small file can
// claim a picture of gigabytes, and renderers refuse textures far smaller than that anyway.
constexpr long kMaxPictureSide = 8192;

std::string quote(const std::string& file) {
  return "\"" + file + "\"";
}

std::string tooLarge(const std::string& file, long w, long h) {
  return "too large " + quote(file) + ": " + std::to_string(w) + " x " + std::to_string(h) +
         " pixels, at most " + std::to_string(kMaxPictureSide) + " a side";
}

// The size a PNG file's header claims; false when it is no PNG.
bool pngSize(SDL_RWops* rw, long& w, long& h) {
  if (!IMG_isPNG(rw)) return false;
  SDL_RWseek(rw, 16, RW_SEEK_SET);  // the signature, then the IHDR chunk's length and type
  w = static_cast<long>(SDL_ReadBE32(rw));
  h = static_cast<long>(SDL_ReadBE32(rw));
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  return true;
}

// Whether the file starts like any format SDL_image knows.
bool looksLikeAnImage(SDL_RWops* rw) {
  using Detector = int (*)(SDL_RWops*);
  static const Detector detectors[] = {IMG_isAVIF, IMG_isICO, IMG_isCUR, IMG_isBMP, IMG_isGIF,
                                       IMG_isJPG,  IMG_isJXL, IMG_isLBM, IMG_isPCX, IMG_isPNG,
                                       IMG_isPNM,  IMG_isSVG, IMG_isQOI, IMG_isTIF, IMG_isXCF,
                                       IMG_isXPM,  IMG_isXV,  IMG_isWEBP};
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  for (Detector is : detectors)
    if (is(rw)) return true;
  return false;
}

// Decodes an image file into RGBA bytes, row 0 at the bottom. On failure returns what is wrong
// with it (missing, unreadable, not an image, too large, cannot decode), naming the file. The
// pixels are converted straight into `out`, so a picture is never held three times over.
std::string readImage(const std::string& file, int& width, int& height,
                      std::vector<std::uint8_t>& out) {
  if (std::string problem = Assets::fileProblem(file); !problem.empty()) return problem;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return "unreadable " + quote(file) + ": " + SDL_GetError();
  long claimedW = 0, claimedH = 0;
  if (pngSize(rw, claimedW, claimedH) &&
      (claimedW > kMaxPictureSide || claimedH > kMaxPictureSide)) {
    SDL_RWclose(rw);
    return tooLarge(file, claimedW, claimedH);
  }
  SDL_Surface* raw = IMG_Load_RW(rw, 0);
  if (!raw) {
    const std::string why = IMG_GetError();
    const bool image = looksLikeAnImage(rw);
    SDL_RWclose(rw);
    return image ? "cannot decode " + quote(file) + ": " + why : "not an image " + quote(file);
  }
  SDL_RWclose(rw);
  if (raw->w > kMaxPictureSide || raw->h > kMaxPictureSide) {
    const std::string problem = tooLarge(file, raw->w, raw->h);
    SDL_FreeSurface(raw);
    return problem;
  }
  if (SDL_ISPIXELFORMAT_INDEXED(raw->format->format)) {  // a palette: SDL converts surfaces only
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    raw = rgba;
  }
  if (!raw) return "cannot decode " + quote(file) + ": " + SDL_GetError();
  width = raw->w;
  height = raw->h;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  out.resize(rowBytes * static_cast<size_t>(height));
  SDL_LockSurface(raw);
  const int converted =
      SDL_ConvertPixels(width, height, raw->format->format, raw->pixels, raw->pitch,
                        SDL_PIXELFORMAT_RGBA32, out.data(), static_cast<int>(rowBytes));
  SDL_UnlockSurface(raw);
  SDL_FreeSurface(raw);
  if (converted != 0) return "cannot decode " + quote(file) + ": " + SDL_GetError();
  // Image files store the top row first; our row 0 is the bottom (v = 0).
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(
        out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes),
        out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * rowBytes),
        out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * rowBytes));
  return {};
}

}  // namespace

std::shared_ptr<Texture> Texture::load(const std::string& file, std::string* why) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels;
  if (std::string problem = readImage(file, w, h, pixels); !problem.empty()) {
    if (why)
      *why = std::move(problem);
    else
      logError("texture: " + problem);
    return nullptr;
  }
  auto tex = std::shared_ptr<Texture>(new Texture(w, h, std::move(pixels), file));
  // A scene names far more pictures than one frame shows (every character, every tool): held
  // from load to first upload, they would all be in memory at once. The first upload reads the
  // file again.
  std::vector<std::uint8_t>().swap(tex->pixels_);
  return tex;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
  if (!pixels_.empty()) return pixels_;
  int w = 0, h = 0;
  std::string problem = readImage(file_, w, h, pixels_);
  if (problem.empty() && w == width_ && h == height_) return pixels_;
  if (problem.empty()) problem = std::to_string(w) + " x " + std::to_string(h) + " pixels now";
  logError("texture: \"" + file_ + "\" no longer reads as " + std::to_string(width_) + " x " +
           std::to_string(height_) + " (" + problem + "); its pixels read as transparent");
  // Transparent from now on: the file is not read, nor reported, again.
  lost_ = true;
  pixels_.assign(byteSize(), 0);
  return pixels_;
}

std::uint8_t* Texture::data() {
  pixels();
  written();
  return pixels_.data();
}

void Texture::written() {
  written_ = true;
  coverage_.reset();
}

Color32 Texture::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* p =
      &pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::setPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p =
      &data()[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  markDirty({x, y, 1, 1});
}

bool Texture::loadRaw(const std::uint8_t* bytes, size_t size) {
  if (size != byteSize()) {
    logError("texture: raw data of " + std::to_string(size) + " bytes for a " +
             std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    return false;
  }
  pixels_.assign(bytes, bytes + size);
  written();
  markAllDirty();
  return true;
}

void Texture::setPixels(PixelRect rect, const std::uint8_t* bytes) {
  const PixelRect cut = intersect(rect, {0, 0, width_, height_});
  if (cut.empty()) return;
  const size_t rowBytes = static_cast<size_t>(cut.w) * 4;
  std::uint8_t* pixels = data();
  for (int y = cut.y; y < cut.y + cut.h; ++y) {
    const size_t src = (static_cast<size_t>(y - rect.y) * static_cast<size_t>(rect.w) +
                        static_cast<size_t>(cut.x - rect.x)) *
                       4;
    const size_t dst =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(cut.x)) * 4;
    std::memcpy(&pixels[dst], bytes + src, rowBytes);
  }
  markDirty(cut);
}

void Texture::markDirty(PixelRect rect) {
  static std::atomic<std::uint64_t> revisions{0};
  dirty_ = unite(dirty_, intersect(rect, {0, 0, width_, height_}));
  revision_ = ++revisions;
}

bool Texture::uploadedTo(SDL_Renderer* renderer) const {
  return gpu_ && gpuSerial_ == serialOf(renderer);
}

SDL_Texture* Texture::sync(SDL_Renderer* renderer, bool halved) {
  const std::uint64_t serial = serialOf(renderer);
  if (serial == 0) {
    logError("texture: sync with an unknown renderer");
    return nullptr;
  }
  halved = halved && !keepsPixels() && width_ % 2 == 0 && height_ % 2 == 0;
  if (gpu_ && (gpuSerial_ != serial || gpuHalved_ != halved)) releaseGpu();
  if (!gpu_) {
    const int shift = halved ? 1 : 0;
    gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                             width_ >> shift, height_ >> shift);
    if (!gpu_) {
      logError(std::string("texture: cannot create: ") + SDL_GetError());
      return nullptr;
    }
    gpuOwner_ = renderer;
    gpuSerial_ = serial;
    gpuHalved_ = halved;
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(
        gpu_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    gpuFilter_ = filterMode;
    dirty_ = {0, 0, width_, height_};  // a new copy, not a write
  }
  if (gpuFilter_ != filterMode) {
    SDL_SetTextureScaleMode(
        gpu_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    gpuFilter_ = filterMode;
  }
  if (!dirty_.empty() && gpuHalved_) {
    // Only pictures are halved, and nobody writes those: this is the first upload.
    const std::vector<std::uint8_t> half = halve(pixels(), width_, height_);
    SDL_UpdateTexture(gpu_, nullptr, half.data(), (width_ / 2) * 4);
    dirty_ = {0, 0, width_, height_};
  } else if (!dirty_.empty()) {
    const SDL_Rect r{dirty_.x, dirty_.y, dirty_.w, dirty_.h};
    const size_t start = (static_cast<size_t>(dirty_.y) * static_cast<size_t>(width_) +
                          static_cast<size_t>(dirty_.x)) *
                         4;
    SDL_UpdateTexture(gpu_, &r, pixels().data() + start, width_ * 4);
  }
  if (!dirty_.empty()) {
    ++stats_.updates;
    stats_.pixels += static_cast<long long>(dirty_.w) * dirty_.h;
    stats_.last = dirty_;
    dirty_ = {};
  }
  if (!keepsPixels() && holdsPixels()) std::vector<std::uint8_t>().swap(pixels_);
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
