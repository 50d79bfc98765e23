#pragma once
// The base of everything drawn in the world, sorting layers and world bounds.
//
// Draw order: sorting layer (by its place in SortingLayers), then sortingOrder, then hierarchy
// order (depth first, parents before children, siblings in order); screen overlays (the UI
// canvas) come after every world renderer.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace eng {

/// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  /// Edges count as inside.
  bool contains(glm::vec3 p) const;
  /// The smallest box around `points`.
  static Bounds around(const glm::vec3* points, int count);
};

/// The project's sorting layers, bottom first: "Background", "Character", "Default", "Effects",
/// "Drag_Layer" unless the project says otherwise. Add a layer here, by name, never per scene.
struct SortingLayers {
  static void setNames(std::vector<std::string> bottomFirst);
  static const std::vector<std::string>& names();
  /// Place of a layer; an unknown name logs once and sorts as "Default".
  static int index(const std::string& name);
};

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  /// The axis-aligned world box of what it draws (its projected quad); empty at the object's
  /// position when it has nothing to draw.
  virtual Bounds bounds() const = 0;
  /// Appends this frame's triangles. Called only while active and enabled.
  virtual void draw(DrawList& list) = 0;
};

/// Something drawn over the world in window pixels (the UI canvas), by ascending order.
class ScreenOverlay : public Component {
 public:
  virtual int overlayOrder() const { return 0; }
  virtual void drawOverlay(DrawList& list) = 0;
};

}  // namespace eng
