#pragma once
// A texture whose pixels live on the CPU: 4 bytes R, G, B, A per pixel, pixel (x, y) at byte
// (x + y * width) * 4, row 0 at texture coordinate v = 0 (the bottom of a sprite or quad).
// Writes mark a dirty rectangle; the render backend uploads only that rectangle the next time
// the texture is drawn. Creating, reading and writing textures needs no window.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/reflect/assets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

/// A rectangle of texture pixels; x, y is its corner nearest to pixel (0, 0).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Texture {
 public:
  /// Transparent black pixels. Sizes below 1 are raised to 1 (logged).
  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Loads a PNG (or any format SDL_image reads); none, logged, when it cannot be read.
  static std::shared_ptr<Texture> load(const std::string& file);

  int width() const { return width_; }
  int height() const { return height_; }
  /// width * height * 4.
  size_t byteSize() const { return pixels_.size(); }

  FilterMode filterMode = FilterMode::Bilinear;
  /// The renderers clamp texture coordinates to the edge; Repeat is kept for scene data that
  /// asks for it, and for textures whose quads never leave 0..1 the two look the same.
  WrapMode wrapMode = WrapMode::Clamp;

  // ---- Pixels ---------------------------------------------------------------------------
  /// The whole buffer. Read freely; after writing through data(), call markDirty.
  const std::uint8_t* data() const { return pixels_.data(); }
  std::uint8_t* data() { return pixels_.data(); }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  /// Out-of-range pixels read as transparent black and are not written.
  Color32 getPixel(int x, int y) const;
  void setPixel(int x, int y, Color32 c);

  /// Replaces the whole buffer with `size` bytes of RGBA (the buffer layout above). Returns
  /// false, logged, and changes nothing when `size` is not width * height * 4.
  bool loadRaw(const std::uint8_t* bytes, size_t size);
  bool loadRaw(const std::vector<std::uint8_t>& bytes) {
    return loadRaw(bytes.data(), bytes.size());
  }
  /// Copies a rectangle of RGBA bytes (rows of `rect.w` pixels, tightly packed) into the
  /// buffer, cut to the texture; marks only that rectangle.
  void setPixels(PixelRect rect, const std::uint8_t* bytes);

  /// The rectangle has changed and must reach the GPU before the next draw. Cut to the texture.
  void markDirty(PixelRect rect);
  void markAllDirty() { markDirty({0, 0, width_, height_}); }
  /// Changed since the last upload (empty when up to date).
  PixelRect dirtyRect() const { return dirty_; }

  // ---- Render backend -------------------------------------------------------------------
  struct UploadStats {
    int updates = 0;       // SDL_UpdateTexture calls
    long long pixels = 0;  // pixels they carried
    PixelRect last;        // the rectangle of the latest one
  };
  const UploadStats& uploadStats() const { return stats_; }

  /// The renderer-side copy, created on first use and brought up to date with the dirty
  /// rectangle only. `renderer` must be known through rendererCreated. None when SDL fails.
  SDL_Texture* sync(SDL_Renderer* renderer);
  /// Announce a renderer before textures sync with it, and before destroying it: textures
  /// then never touch a renderer-side copy that SDL has already freed.
  static void rendererCreated(SDL_Renderer* renderer);
  static void rendererDestroying(SDL_Renderer* renderer);

 private:
  void releaseGpu();

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  PixelRect dirty_;
  UploadStats stats_;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* gpuOwner_ = nullptr;
  std::uint64_t gpuSerial_ = 0;
  FilterMode gpuFilter_ = FilterMode::Bilinear;
};

template <>
struct AssetKind<Texture> {
  static constexpr const char* name = "texture";
};

}  // namespace eng
