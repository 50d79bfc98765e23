#pragma once
// A texture with its pixels on the CPU: 4 bytes R, G, B, A per pixel, pixel (x, y) at byte
// (x + y * width) * 4, row 0 at texture coordinate v = 0 (the bottom of a sprite or quad).
// Writes mark a dirty rectangle; the render backend uploads only that rectangle the next time
// the texture is drawn. Creating, reading and writing textures needs no window.
//
// Who keeps the CPU pixels (the engine's rule):
//   - A texture made in code keeps them: whoever made it writes them (the paint canvas, text,
//     read-backs of the screen).
//   - A texture loaded from a file is a picture: what its pixels cover comes from the file
//     (written there by the asset build, picture_file.h), or else they are decoded once at load
//     to measure it, then let go; uploading or reading them loads the file again, and an
//     upload lets them go again. Should the file no longer read as it did, the pixels are
//     transparent from then on (one log line) and kept.
//   - Writing to a picture (any write below) makes it keep its pixels from then on, like a
//     texture made in code. A component that writes a texture after load therefore never loses
//     what it wrote; one that only reads a picture pays a file read when it does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/reflect/asset_kind.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct TextureCoverage;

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

  /// Loads a PNG (or any format SDL_image reads) as a picture that lets its CPU pixels go
  /// after upload (see above) and knows its coverage. None when the file is missing,
  /// unreadable, not an image, too large or cannot be decoded: what is wrong, with the path,
  /// goes to `why` when given, else to the log.
  static std::shared_ptr<Texture> load(const std::string& file, std::string* why = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  /// width * height * 4.
  size_t byteSize() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }

  /// Whether the CPU pixels stay after upload (made in code, or written to).
  bool keepsPixels() const { return file_.empty() || written_ || lost_; }
  /// Whether the CPU pixels are in memory right now.
  bool holdsPixels() const { return !pixels_.empty(); }
  /// What the pixels cover, for a picture that nobody has written to; none otherwise.
  const TextureCoverage* coverage() const { return lost_ ? nullptr : coverage_.get(); }

  FilterMode filterMode = FilterMode::Bilinear;
  /// The renderers clamp texture coordinates to the edge; Repeat is kept for scene data that
  /// asks for it, and for textures whose quads never leave 0..1 the two look the same.
  WrapMode wrapMode = WrapMode::Clamp;

  // ---- Pixels ---------------------------------------------------------------------------
  /// The whole buffer. Read freely; after writing through data(), call markDirty. The
  /// writable data() counts as a write (the texture keeps its pixels from then on).
  const std::uint8_t* data() const { return pixels().data(); }
  std::uint8_t* data();
  const std::vector<std::uint8_t>& pixels() const;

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
  /// Changes with every write (markDirty); no two textures ever share one.
  std::uint64_t revision() const { return revision_; }

  // ---- Render backend -------------------------------------------------------------------
  struct UploadStats {
    int updates = 0;       // SDL_UpdateTexture calls
    long long pixels = 0;  // pixels they carried
    PixelRect last;        // the rectangle of the latest one
  };
  const UploadStats& uploadStats() const { return stats_; }

  /// The renderer-side copy, created on first use and brought up to date with the dirty
  /// rectangle only. `renderer` must be known through rendererCreated. None when SDL fails.
  /// `halved` asks for a picture's copy at half its width and height, each texel the mean of
  /// four: what filtering shows of the picture drawn at half size, in a quarter of the memory.
  /// Only pictures of even size are halved; switching between the two uploads again.
  SDL_Texture* sync(SDL_Renderer* renderer, bool halved = false);
  /// Whether the renderer-side copy on `renderer` exists, and whether it is the halved one.
  bool uploadedTo(SDL_Renderer* renderer) const;
  /// Whether that copy exists, holds every write and samples as filterMode asks: drawing the
  /// texture again on `renderer` shows what it showed last time.
  bool upToDateOn(SDL_Renderer* renderer) const {
    return uploadedTo(renderer) && dirty_.empty() && gpuFilter_ == filterMode;
  }
  bool gpuHalved() const { return gpuHalved_; }
  /// Announce a renderer before textures sync with it, and before destroying it: textures
  /// then never touch a renderer-side copy that SDL has already freed.
  static void rendererCreated(SDL_Renderer* renderer);
  static void rendererDestroying(SDL_Renderer* renderer);

 private:
  /// A picture: its decoded pixels (or none yet), taken over, and the file they come from.
  Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string file);
  void releaseGpu();
  void written();

  int width_;
  int height_;
  mutable std::vector<std::uint8_t> pixels_;  // empty while a picture has let them go
  std::string file_;                          // a picture's file; empty when made in code
  bool written_ = false;
  mutable bool lost_ = false;  // its file no longer reads: transparent pixels, kept
  std::shared_ptr<const TextureCoverage> coverage_;
  PixelRect dirty_;
  std::uint64_t revision_ = 0;
  UploadStats stats_;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* gpuOwner_ = nullptr;
  std::uint64_t gpuSerial_ = 0;
  FilterMode gpuFilter_ = FilterMode::Bilinear;
  bool gpuHalved_ = false;
};

template <>
struct AssetKind<Texture> {
  static constexpr const char* name = "texture";
};

}  // namespace eng
