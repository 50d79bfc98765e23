#pragma once
// What the pixels of a picture cover: measured once from its alpha, so that the renderer can
// leave out what would not show (transparent margins, whatever an opaque picture hides) and draw
// opaque pictures without blending. Both rectangles are exact under bilinear filtering: a pixel
// drawn outside `visible` reads only transparent texels, one drawn inside `opaque` only opaque
// ones.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

struct TextureCoverage {
  /// Every pixel is fully opaque.
  bool opaque = false;
  /// A large rectangle of fully opaque pixels, one pixel inside the edge of what is opaque
  /// (the whole texture when `opaque`); empty when there is none worth having.
  PixelRect opaqueRect;
  /// Bands of whole rows, bottom first, each cut to the runs of columns where any of its pixels
  /// (or a neighbour's) shows, a run ending where a wide gap shows nothing, and each run to the
  /// rows where it shows. Empty when nothing shows at all.
  std::vector<PixelRect> visible;

  /// Measures `width` x `height` RGBA pixels (the texture layout).
  static TextureCoverage measure(const std::uint8_t* rgba, int width, int height);

  /// As one line of text, for a `width` x `height` picture: what the asset build stores in the
  /// picture's file (picture_file.h), so that loading it needs no pass over its pixels.
  std::string encode(int width, int height) const;
  /// Back from encode(); none when `text` is not such a line for a `width` x `height` picture
  /// (another size, a rectangle outside it, anything else).
  static std::optional<TextureCoverage> decode(std::string_view text, int width, int height);

  friend bool operator==(const TextureCoverage&, const TextureCoverage&) = default;
};

}  // namespace eng
