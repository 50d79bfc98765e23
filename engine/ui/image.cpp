/*
 * Draws an image as one quad in window pixels, cutting its right edge and the matching texture
 * coordinate by the same fraction so the picture is cropped, not squeezed.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace eng {

void Image::drawUi(DrawList& list, const glm::mat4& toWindow, float, const Color& tint) {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  const Color32 shade = toColor32(color * tint);
  if (fill <= 0.0f || shade.a == 0) return;  // an invisible image still takes presses
  const glm::vec2 half = elementSize(gameObject()) * 0.5f;
  // For a width of 200 and a fill of 0.25, right is -100 + 50 = -50.
  const float right = -half.x + 2.0f * half.x * fill;
  const glm::vec2 local[4] = {
      {-half.x, -half.y}, {right, -half.y}, {right, half.y}, {-half.x, half.y}};
  glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (sprite) sprite->uvs(uv);
  const float uRight = uv[0].x + (uv[1].x - uv[0].x) * fill;
  uv[1].x = uv[2].x = uRight;
  glm::vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = glm::vec2(toWindow * glm::vec4(local[i], 0.0f, 1.0f));
  list.addQuad(sprite ? sprite->texture.get() : nullptr, px, uv, shade);
}

}  // namespace eng
