#pragma once
// What the stations have made of one character: her hair, what sits on her head, her makeup and
// her clothes. The game state keeps one per character for the whole run (never saved: a photo
// is what lasts); the stations write it as the child plays and every station draws it where she
// appears (game/figure/figure_look.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <vector>

namespace salon {

/// One hair strand as the salon left it.
struct StrandLook {
  glm::vec2 scale{1.0f, 1.0f};  // local x and y scale; y is the length
  float rotation = 0.0f;        // degrees about z
  int colour = -1;              // hair colour index; -1 is her own colour
};

/// One makeup layer: how much of it is painted, pixel by pixel, at the layer's own resolution,
/// and the colour it is painted in.
struct FaceLayerLook {
  std::string colour;  // catalogue name of the colour's material; empty while unpainted
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // width x height, row 0 at v = 0

  bool painted() const { return !colour.empty(); }
};

struct Look {
  static constexpr int kStrands = 10;
  /// Makeup layers by the makeup table's tool index: blush, lipstick, eyelashes.
  static constexpr int kFaceLayers = 3;
  /// The largest side of a makeup layer that is kept.
  static constexpr int kMaxLayerSide = 2048;

  bool hairKept = false;  // the salon has written the strands
  std::array<StrandLook, kStrands> strands{};
  bool hairband = false;  // the spa's hairband sits on her head
  std::array<FaceLayerLook, kFaceLayers> face{};
  bool dressed = false;      // the dress-up room has written her clothes
  std::vector<int> clothes;  // the item shown in each category, -1 for none
  bool baseShirt = true;
  bool baseTrousers = true;

  /// Keeps layer `layer` as `alpha` (width x height bytes) painted in `colour`. Refuses, with
  /// one line, a layer index, a size or a byte count that do not fit; the kept layer stays.
  bool keepFace(int layer, const std::string& colour, int width, int height,
                std::span<const std::uint8_t> alpha);
  /// The layer, or none for an index outside 0 to kFaceLayers - 1.
  const FaceLayerLook* faceLayer(int layer) const;
  /// Memory the look holds, in bytes.
  std::size_t bytes() const;
};

}  // namespace salon
