#pragma once
// Colours: Color32 is 4 bytes R, G, B, A (pixel buffers, paint colours); Color is 4 floats 0..1
// (tints of sprites, text and materials).

#include <cstdint>
#include <glm/glm.hpp>

namespace eng {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

using Color = glm::vec4;

inline Color toColor(Color32 c) {
  return Color(c.r, c.g, c.b, c.a) / 255.0f;
}

}  // namespace eng
