#pragma once
// Triangle meshes with texture coordinates, and the component that holds one.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/asset_kind.h"

namespace eng {

struct Mesh {
  std::vector<glm::vec3> vertices;     // local space
  std::vector<glm::vec2> uv;           // one per vertex; v = 0 is texture row 0
  std::vector<std::uint32_t> indices;  // three per triangle

  /// A quad of `width` x `height` centred on the origin in the xy plane; u runs with x and
  /// v with y, (0, 0) at the bottom-left corner.
  static std::shared_ptr<Mesh> quad(float width = 1.0f, float height = 1.0f);
};

/// Catalogue entry: {"quad": [width, height]}; "mesh:quad" is the unit quad.
template <>
struct AssetKind<Mesh> {
  static constexpr const char* name = "mesh";
};

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace eng
