/*
 * Computes world boxes and turns sorting layer names into draw positions. The layer list and the
 * set of names already warned about are shared by the whole process: index() reads the first and
 * adds to the second, while setNames() replaces the one and empties the other.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace eng {

bool Bounds::contains(glm::vec3 p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds Bounds::around(const glm::vec3* points, int count) {
  // No points give a zero box at the origin. Otherwise x values from 1 to 5 give centre 3 and
  // extent 2.
  if (count <= 0) return {};
  glm::vec3 lo = points[0], hi = points[0];
  for (int i = 1; i < count; ++i) {
    lo = glm::min(lo, points[i]);
    hi = glm::max(hi, points[i]);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

namespace {
std::vector<std::string>& layerNames() {
  // The project's order, bottom first: backdrops, the characters' own layers, props and placed
  // items, effects, then whatever is held under the finger above everything of the world.
  static std::vector<std::string> names{"Background", "Character", "Default", "Effects",
                                        "Drag_Layer"};
  return names;
}
std::set<std::string>& reportedLayers() {
  static std::set<std::string> reported;
  return reported;
}
}  // namespace

void SortingLayers::setNames(std::vector<std::string> bottomFirst) {
  layerNames() = std::move(bottomFirst);
  reportedLayers().clear();
}

const std::vector<std::string>& SortingLayers::names() {
  return layerNames();
}

int SortingLayers::index(const std::string& name) {
  const auto& names = layerNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return static_cast<int>(it - names.begin());
  // insert() tells whether the name is new, which keeps a repeated lookup from logging again. With
  // the default list an unknown name gets 2, the place of "Default"; a list without "Default"
  // gives 0, the bottom.
  if (reportedLayers().insert(name).second)
    logWarning("render: unknown sorting layer \"" + name + "\", drawn as \"Default\"");
  auto def = std::find(names.begin(), names.end(), "Default");
  return def == names.end() ? 0 : static_cast<int>(def - names.begin());
}

}  // namespace eng
