#pragma once
// A line through its points in world space, its width and colour running from start to end.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/renderer.h"

namespace eng {

class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions{glm::vec3(0.0f), glm::vec3(0.0f)};
  Color startColor{1.0f};
  Color endColor{1.0f};
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// An index outside the points logs and changes nothing.
  void setPosition(int index, glm::vec3 p);
  glm::vec3 getPosition(int index) const;

  Bounds bounds() const override;
  void draw(DrawList& list) override;
};

}  // namespace eng
