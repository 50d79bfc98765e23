/*
 * Holds a texture's pixels in memory, reads them from picture files when needed, and keeps one
 * copy of them in an SDL renderer. A texture loaded from a file starts without pixels: pixels()
 * decodes the file on demand, and sync() may drop them again after the upload. Writes go through
 * data() or loadRaw(), which discard the measured coverage, and add to one dirty rectangle that
 * the next sync() uploads and clears. A renderer must be announced with rendererCreated() before
 * sync() accepts it, and its serial decides whether a texture's copy is still valid.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/reflect/assets.h"
#include "engine/render/coverage.h"
#include "engine/render/picture_file.h"

namespace eng {

namespace {

// Live renderers by serial: a texture's copy is valid only while its renderer's serial lives,
// so a new renderer at a reused address never inherits stale copies. Never destroyed: textures
// held by other statics (the asset cache) ask it when they go at exit.
std::map<SDL_Renderer*, std::uint64_t>& liveRenderers() {
  static auto* live = new std::map<SDL_Renderer*, std::uint64_t>;
  return *live;
}
// Starts at 1 because serialOf() returns 0 for a renderer that is not live.
std::uint64_t g_nextSerial = 1;

std::uint64_t serialOf(SDL_Renderer* r) {
  auto it = liveRenderers().find(r);
  return it == liveRenderers().end() ? 0 : it->second;
}

// Rectangles that merely touch do not overlap: x 0 to 4 and x 4 to 6 give x0 = x1 = 4, hence an
// empty result.
PixelRect intersect(PixelRect a, PixelRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

// The smallest box around both, so it can hold texels neither had: {2, 2, 1, 1} and {5, 3, 1, 1}
// give {2, 2, 4, 2}. Empty ones are passed over, since their corner would otherwise stretch the
// box.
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
    for (int x = 0; x < w; ++x, a += 8, b += 8, o += 4)
      for (int c = 0; c < 4; ++c)
        o[c] = static_cast<std::uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) / 4);
  }
  return out;
}

int atLeastOne(int v, const char* what) {
  if (v >= 1) return v;
  logWarning(std::string("texture: ") + what + " " + std::to_string(v) + " raised to 1");
  return 1;
}

}  // namespace

// pixels_ is sized from the raised width_ and height_, so both must be declared before it in the
// class.
Texture::Texture(int width, int height)
    : width_(atLeastOne(width, "width")),
      height_(atLeastOne(height, "height")),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {
  markAllDirty();
}

// Takes the size as given. `pixels` may be empty when `file` is set: pixels() then decodes that
// file on first use.
Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string file)
    : width_(width), height_(height), pixels_(std::move(pixels)), file_(std::move(file)) {
  markAllDirty();
}

Texture::~Texture() {
  releaseGpu();
}

// Returns null when the picture cannot be decoded; the problem goes to `why`, or to the log when
// `why` is null. Either way of loading leaves a texture with its coverage known and no pixels in
// memory.
std::shared_ptr<Texture> Texture::load(const std::string& file, std::string* why) {
  // A picture from the asset build says what it covers: its pixels wait for the first upload.
  PictureHeader header;
  if (readPictureHeader(file, header) && !header.coverage.empty() &&
      header.width <= kMaxPictureSide && header.height <= kMaxPictureSide) {
    if (auto coverage = TextureCoverage::decode(header.coverage, header.width, header.height)) {
      auto tex = std::shared_ptr<Texture>(new Texture(header.width, header.height, {}, file));
      tex->coverage_ = std::make_shared<TextureCoverage>(std::move(*coverage));
      return tex;
    }
    logWarning("texture: \"" + file +
               "\" says what it covers in a way that does not read; measured");
  }
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels;
  if (std::string problem = decodePicture(file, w, h, pixels); !problem.empty()) {
    if (why)
      *why = std::move(problem);
    else
      logError("texture: " + problem);
    return nullptr;
  }
  auto tex = std::shared_ptr<Texture>(new Texture(w, h, std::move(pixels), file));
  tex->coverage_ = std::make_shared<TextureCoverage>(
      TextureCoverage::measure(tex->pixels_.data(), tex->width_, tex->height_));
  // A scene names far more pictures than one frame shows (every character, every tool): held
  // from load to first upload, they would all be in memory at once. The first upload reads the
  // file again.
  std::vector<std::uint8_t>().swap(tex->pixels_);
  return tex;
}

// Fills pixels_ although const. The reference does not outlast a sync() that drops the pixels, so
// fetch it again after one.
const std::vector<std::uint8_t>& Texture::pixels() const {
  if (!pixels_.empty()) return pixels_;
  int w = 0, h = 0;
  std::string problem = decodePicture(file_, w, h, pixels_);
  // A file whose size has changed is refused as well: offsets are computed from width_ and height_
  // and would miss their texels or run past the buffer.
  if (problem.empty() && w == width_ && h == height_) return pixels_;
  if (problem.empty()) problem = std::to_string(w) + " x " + std::to_string(h) + " pixels now";
  logError("texture: \"" + file_ + "\" no longer reads as " + std::to_string(width_) + " x " +
           std::to_string(height_) + " (" + problem + "); its pixels read as transparent");
  // Transparent from now on: the file is not read, nor reported, again.
  lost_ = true;
  pixels_.assign(byteSize(), 0);
  return pixels_;
}

// The old pixels are read in first, so texels the caller leaves alone keep their values. Nothing
// is marked dirty here: the caller must pass what it changed to markDirty(), or the renderer's
// copy stays as it was.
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

// Replaces every byte, so unlike data() it does not decode the file first. A wrong size changes
// nothing.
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

// `bytes` holds the whole of `rect` in tightly packed rows, including what falls outside the
// texture. For rect {-2, 0, 4, 1} the cut is {0, 0, 2, 1} and the copy starts at byte 8, past the
// two texels cut off.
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
  // One counter for all textures, so two textures never carry the same revision and a number seen
  // before means the same pixels.
  static std::atomic<std::uint64_t> revisions{0};
  dirty_ = unite(dirty_, intersect(rect, {0, 0, width_, height_}));
  revision_ = ++revisions;
}

bool Texture::uploadedTo(SDL_Renderer* renderer) const {
  return gpu_ && gpuSerial_ == serialOf(renderer);
}

// Returns the up-to-date copy, or null for an unknown renderer or a failed creation. The texture
// keeps ownership. It has one copy at a time, so alternating between renderers, or between full
// and half size, uploads everything again at each switch.
SDL_Texture* Texture::sync(SDL_Renderer* renderer, bool halved) {
  const std::uint64_t serial = serialOf(renderer);
  if (serial == 0) {
    logError("texture: sync with an unknown renderer");
    return nullptr;
  }
  // `halved` is a request: textures that keep their pixels, or have an odd side, stay at full
  // size.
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
    // Set directly because markDirty() would raise revision_ though no texel has changed.
    dirty_ = {0, 0, width_, height_};  // a new copy, not a write
  }
  // filterMode can be changed at any time without a write, so it is compared on each sync.
  if (gpuFilter_ != filterMode) {
    SDL_SetTextureScaleMode(
        gpu_, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    gpuFilter_ = filterMode;
  }
  if (!dirty_.empty() && gpuHalved_) {
    // Only pictures are halved, and nobody writes those: this is the first upload.
    const std::vector<std::uint8_t> half = halve(pixels(), width_, height_);
    SDL_UpdateTexture(gpu_, nullptr, half.data(), (width_ / 2) * 4);
    // Makes the counts below those of the full picture: 512 x 512 counts as 262144 pixels though
    // 65536 were sent.
    dirty_ = {0, 0, width_, height_};
  } else if (!dirty_.empty()) {
    const SDL_Rect r{dirty_.x, dirty_.y, dirty_.w, dirty_.h};
    // Offset of the first dirty texel; the pitch stays a full row, so SDL steps over the rest.
    // With width 8 and dirty {2, 1, 3, 2} it is (1 * 8 + 2) * 4 = 40.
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
  // Must follow the upload, which reads them. Swapping with an empty vector frees the memory,
  // where clear() would keep the capacity.
  if (!keepsPixels() && holdsPixels()) std::vector<std::uint8_t>().swap(pixels_);
  return gpu_;
}

void Texture::releaseGpu() {
  // SDL destroys a renderer's textures along with it, so a copy whose serial is gone must not be
  // destroyed again. Comparing serials also covers a new renderer at the old address.
  if (gpu_ && serialOf(gpuOwner_) == gpuSerial_) SDL_DestroyTexture(gpu_);
  gpu_ = nullptr;
  gpuOwner_ = nullptr;
  gpuSerial_ = 0;
}

void Texture::rendererCreated(SDL_Renderer* renderer) {
  liveRenderers()[renderer] = g_nextSerial++;
}

// To be called before SDL_DestroyRenderer: from here on textures forget their copies in this
// renderer instead of destroying them.
void Texture::rendererDestroying(SDL_Renderer* renderer) {
  liveRenderers().erase(renderer);
}

}  // namespace eng
