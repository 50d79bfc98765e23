#pragma once
// A collider made of a mesh's triangles, for ray casts (physics.h). It takes its mesh from the
// object's MeshFilter when it becomes active, unless one was given; only active, enabled mesh
// colliders are hit.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshCollider : public Component {
 public:
  /// The triangles in the object's local space. Shared with the MeshFilter it came from.
  std::shared_ptr<Mesh> sharedMesh;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
