/*
 * Turns a list of points into a strip of separate untextured quads, one for each pair of
 * neighbouring points. Width and colour are blended by point index, not by distance along the
 * line. Drawing and bounds use the points as they stand, without applying the object's transform.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace eng {

void LineRenderer::setPosition(int index, glm::vec3 p) {
  if (index < 0 || index >= positionCount()) {
    logError("LineRenderer: position " + std::to_string(index) + " of " +
                 std::to_string(positionCount()),
             &gameObject());
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::getPosition(int index) const {
  // Unlike setPosition this logs nothing, and the zero returned looks the same as a point at the
  // origin.
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return positions[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return {transform().position(), glm::vec3(0.0f)};
  Bounds b = Bounds::around(positions.data(), positionCount());
  // Half the wider end is added in x and y only, since draw() widens the line in the xy plane.
  b.extents += glm::vec3(glm::vec2(std::max(startWidth, endWidth) * 0.5f), 0.0f);
  return b;
}

void LineRenderer::draw(DrawList& list) {
  const int n = positionCount();
  for (int i = 0; i + 1 < n; ++i) {
    const glm::vec3 a = positions[static_cast<size_t>(i)];
    const glm::vec3 b = positions[static_cast<size_t>(i + 1)];
    const glm::vec2 d = glm::vec2(b - a);
    const float len = glm::length(d);
    // Points that coincide in xy, even if z differs, give no direction and would divide by zero
    // below.
    if (len <= 0.0f) continue;
    const glm::vec3 normal(-d.y / len, d.x / len, 0.0f);
    // With three points the first segment runs from 0 to 0.5 and the second from 0.5 to 1.
    const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
    const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const float w0 = glm::mix(startWidth, endWidth, t0) * 0.5f;
    const float w1 = glm::mix(startWidth, endWidth, t1) * 0.5f;
    const Color32 c0 = toColor32(glm::mix(startColor, endColor, t0));
    const Color32 c1 = toColor32(glm::mix(startColor, endColor, t1));
    const DrawVertex v[4] = {{list.project(a - normal * w0), c0, {0, 0}},
                             {list.project(b - normal * w1), c1, {1, 0}},
                             {list.project(b + normal * w1), c1, {1, 1}},
                             {list.project(a + normal * w0), c0, {0, 1}}};
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    list.add(nullptr, v, 4, kQuad, 6);
  }
}

}  // namespace eng
