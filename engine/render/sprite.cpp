/*
 * Works out a sprite's quad from its rect: size() turns pixels into world units, corners() places
 * them around the pivot, and uvs() gives the texture coordinates in the same corner order.
 */
#include "engine/render/sprite.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                            glm::vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  // Read before the move below empties the pointer; the texture must not be null.
  s->rect = {0, 0, texture->width(), texture->height()};
  s->texture = std::move(texture);
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

glm::vec2 Sprite::size() const {
  return glm::vec2(static_cast<float>(rect.w), static_cast<float>(rect.h)) / pixelsPerUnit;
}

void Sprite::corners(glm::vec3 out[4]) const {
  const glm::vec2 s = size();
  // A 200 x 100 rect at 100 pixels per unit with pivot (0.5, 0) spans x from -1 to 1 and y from 0
  // to 1.
  const glm::vec2 lo = -pivot * s, hi = (1.0f - pivot) * s;
  out[0] = {lo.x, lo.y, 0};
  out[1] = {hi.x, lo.y, 0};
  out[2] = {hi.x, hi.y, 0};
  out[3] = {lo.x, hi.y, 0};
}

void Sprite::uvs(glm::vec2 out[4]) const {
  const float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
  const float th = texture ? static_cast<float>(texture->height()) : 1.0f;
  const float u0 = static_cast<float>(rect.x) / tw, u1 = static_cast<float>(rect.x + rect.w) / tw;
  const float v0 = static_cast<float>(rect.y) / th, v1 = static_cast<float>(rect.y + rect.h) / th;
  out[0] = {u0, v0};
  out[1] = {u1, v0};
  out[2] = {u1, v1};
  out[3] = {u0, v1};
}

}  // namespace eng
