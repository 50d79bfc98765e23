#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace eng {

void DrawList::add(Texture* texture, const DrawVertex* vertices, std::uint32_t vertexCount,
                   const std::uint32_t* indices, std::uint32_t indexCount) {
  append(texture, vertices, vertexCount, indices, indexCount, false);
}

void DrawList::append(Texture* texture, const DrawVertex* vertices, std::uint32_t vertexCount,
                      const std::uint32_t* indices, std::uint32_t indexCount, bool quad) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().quads != quad)
    batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0, quad});
  for (std::uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
  batches_.back().indexCount += indexCount;
}

void DrawList::addQuad(Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                       Color32 color) {
  const DrawVertex v[4] = {{corners[0], color, uvs[0]},
                           {corners[1], color, uvs[1]},
                           {corners[2], color, uvs[2]},
                           {corners[3], color, uvs[3]}};
  static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  append(texture, v, 4, kQuad, 6, true);
}

glm::vec2 DrawList::project(glm::vec3 world) const {
  const glm::vec4 p = worldToWindow * glm::vec4(world, 1.0f);
  return {p.x, p.y};
}

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

Color32 toColor32(const Color& c) {
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.x), byte(c.y), byte(c.z), byte(c.w)};
}

}  // namespace eng
