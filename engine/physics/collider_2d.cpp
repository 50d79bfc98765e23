/*
 * Enters 2D colliders in the runtime's physics world while they are enabled, and answers box and
 * point queries about their shapes. The queries read the transform on each call and cache nothing,
 * so they are right even between physics steps.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace eng {

void Collider2D::onEnable() {
  PhysicsWorld::of(gameObject().runtime()).add(*this);
}

void Collider2D::onDisable() {
  // Uses find(), not of(), so that disabling a collider never creates a world.
  if (PhysicsWorld* w = PhysicsWorld::find(gameObject().runtime())) w->remove(*this);
}

// ---- Box --------------------------------------------------------------------------------

Bounds BoxCollider2D::bounds() const {
  const glm::vec2 half = size * 0.5f;
  const float z = transform().position().z;
  glm::vec3 corners[4];
  int n = 0;
  // All four corners are needed once the object turns: a unit box at 45 degrees has a world box
  // about 1.41 wide.
  for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
    corners[n++] = glm::vec3(
        glm::vec2(transform().transformPoint(glm::vec3(offset + corner * half, 0.0f))), z);
  return Bounds::around(corners, n);
}

bool BoxCollider2D::overlapPoint(glm::vec2 world) const {
  // In local units the box is upright, whatever the object's rotation and scale.
  const glm::vec3 local =
      transform().inverseTransformPoint(glm::vec3(world, transform().position().z));
  const glm::vec2 d = glm::abs(glm::vec2(local) - offset);
  // A negative size counts as its absolute value, and points on the edge are inside.
  const glm::vec2 half = glm::abs(size) * 0.5f;
  return d.x <= half.x && d.y <= half.y;
}

// ---- Circle -----------------------------------------------------------------------------

float CircleCollider2D::worldRadius() const {
  const glm::vec3 s = transform().lossyScale();
  // Mirrored scales count by their size: radius 0.5 under scale (2, -3) gives 1.5.
  return std::abs(radius) * std::max(std::abs(s.x), std::abs(s.y));
}

glm::vec2 CircleCollider2D::worldCenter() const {
  return glm::vec2(transform().transformPoint(glm::vec3(offset, 0.0f)));
}

Bounds CircleCollider2D::bounds() const {
  const float r = worldRadius();
  return {glm::vec3(worldCenter(), transform().position().z), glm::vec3(r, r, 0.0f)};
}

bool CircleCollider2D::overlapPoint(glm::vec2 world) const {
  const float r = worldRadius();
  const glm::vec2 d = world - worldCenter();
  return glm::dot(d, d) <= r * r;
}

}  // namespace eng
