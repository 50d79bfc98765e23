#pragma once
// Ray casts against mesh colliders, and the list of physics types for scene files.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/camera.h"

namespace eng {

class GameObject;
class MeshCollider;

struct RaycastHit {
  glm::vec3 point{0.0f};  // world
  float distance = 0.0f;  // world units along the ray from its origin
  /// Interpolated from the hit triangle's vertex uv: (0, 0) is texture row 0, column 0.
  glm::vec2 textureCoord{0.0f};
  glm::vec3 normal{0.0f};  // world, unit length, facing the ray's origin
  MeshCollider* collider = nullptr;
  GameObject* gameObject = nullptr;
};

struct Physics {
  /// Every layer.
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  /// The nearest hit in front of the ray's origin, at any distance, on the active, enabled mesh
  /// colliders of the current runtime whose object's layer bit is in `layerMask`. Triangles are
  /// hit from both sides. Fills `out` and returns true on a hit; leaves `out` alone otherwise.
  static bool raycast(const Ray& ray, RaycastHit& out, std::uint32_t layerMask = kAllLayers);
};

/// Makes BoxCollider2D, CircleCollider2D and MeshCollider usable in scene files.
void registerPhysicsTypes();

}  // namespace eng
