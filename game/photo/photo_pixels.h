#pragma once
// Photos on the screen: a picture of rows from the top (a PNG's order) as a texture, whose row 0
// is its bottom.

#include <cstring>
#include <memory>

#include "engine/platform/png_file.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace salon {

inline std::shared_ptr<eng::Sprite> spriteOf(const eng::RgbaImage& image) {
  auto texture = std::make_shared<eng::Texture>(image.width, image.height);
  const auto row = static_cast<std::size_t>(image.width) * 4;
  std::uint8_t* out = texture->data();
  for (int y = 0; y < image.height; ++y)
    std::memcpy(out + static_cast<std::size_t>(image.height - 1 - y) * row,
                image.pixels.data() + static_cast<std::size_t>(y) * row, row);
  texture->markAllDirty();
  return eng::Sprite::fromTexture(std::move(texture), 1.0f);
}

}  // namespace salon
