/*
 * Places the sprite's corners in the world for both bounds() and draw(), so the box matches the
 * quad; draw() then projects them and adds one tinted quad to the list.
 */
#include "engine/render/sprite_renderer.h"

#include <utility>

#include "engine/core/transform.h"

namespace eng {

bool SpriteRenderer::worldCorners(glm::vec3 out[4]) const {
  if (!sprite) return false;
  sprite->corners(out);
  const glm::mat4 m = transform().worldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(out[i], 1.0f));
  return true;
}

Bounds SpriteRenderer::bounds() const {
  glm::vec3 c[4];
  if (!worldCorners(c)) return {transform().position(), glm::vec3(0.0f)};
  return Bounds::around(c, 4);
}

void SpriteRenderer::draw(DrawList& list) {
  glm::vec3 c[4];
  if (!worldCorners(c) || !sprite->texture) return;
  glm::vec2 uv[4];
  sprite->uvs(uv);
  // Corners run bottom-left, bottom-right, top-right, top-left. Swapping texture coordinates
  // mirrors the picture inside its quad and leaves the corners, and so bounds(), unchanged even
  // with an off-centre pivot.
  if (flipX) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
  if (flipY) std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
  glm::vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = list.project(c[i]);
  list.addQuad(sprite->texture.get(), px, uv, toColor32(color));
}

}  // namespace eng
