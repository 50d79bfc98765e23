#pragma once
// Pictures made by a test and written as PNG files, so that they load as the game's pictures do
// (Texture::load: coverage measured, CPU pixels let go after upload).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/render/texture.h"
#include "tests/engine/platform/temp_folder.h"

namespace eng::test {

/// Writes a `w` x `h` PNG whose pixel (x, y), y up from the bottom row, is `pixel(x, y)`, and
/// returns its path.
inline std::string writePicture(const std::string& name, int w, int h,
                                const std::function<Color32(int x, int y)>& pixel) {
  // Each test case runs in a process of its own, at the same time as the others, and a picture
  // is read again from its file at upload: so every process writes into a folder of its own.
  static const TempFolder folder;
  const std::string path = folder.path() + name + ".png";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32 c = pixel(x, y);
      auto* p = static_cast<std::uint8_t*>(s->pixels) + (h - 1 - y) * s->pitch + x * 4;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

inline std::shared_ptr<Texture> picture(const std::string& name, int w, int h,
                                        const std::function<Color32(int x, int y)>& pixel) {
  return Texture::load(writePicture(name, w, h, pixel));
}

}  // namespace eng::test
