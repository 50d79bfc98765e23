#pragma once
// A sprite: a rectangle of a texture with a pivot, and how many of its pixels make one world
// unit. Catalogue entry: {"file": "art/x.png"} or {"texture": "name"}, optional "rect"
// [x, y, w, h] in texture pixels from row 0 (the bottom), "pivot" [0.5, 0.0] as a fraction of
// the rect from its bottom-left corner, "ppu" (default 100).

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/reflect/asset_kind.h"
#include "engine/render/texture.h"

namespace eng {

struct Sprite {
  /// The catalogue name ("characters/lily/strand"); empty for sprites made at run time.
  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect;
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  /// The whole texture, centred.
  static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture,
                                             float pixelsPerUnit = 100.0f,
                                             glm::vec2 pivot = {0.5f, 0.5f});
  /// World size at scale 1.
  glm::vec2 size() const;
  /// Local corners (bottom-left, bottom-right, top-right, top-left) around the pivot.
  void corners(glm::vec3 out[4]) const;
  /// Texture coordinates of those corners.
  void uvs(glm::vec2 out[4]) const;
};

template <>
struct AssetKind<Sprite> {
  static constexpr const char* name = "sprite";
};

}  // namespace eng
