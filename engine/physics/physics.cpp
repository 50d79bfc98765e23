/*
 * Answers ray casts on the CPU by testing mesh triangles one at a time. Mesh colliders join their
 * runtime's PhysicsWorld when enabled and leave it when disabled, and a cast walks that list. For
 * a collider that passes the layer mask, the ray is taken into local space, nearestTriangle finds
 * its closest triangle, and the hit replaces the best so far only if it is nearer. Point and
 * normal are reported in world space.
 */
#include "engine/physics/physics.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"

namespace eng {

// ---- Mesh colliders ---------------------------------------------------------------------

void MeshCollider::onEnable() {
  PhysicsWorld::of(gameObject().runtime()).add(*this);
}

void MeshCollider::onDisable() {
  // Uses find(), not of(), so that disabling a collider never makes a world just to leave it.
  if (PhysicsWorld* w = PhysicsWorld::find(gameObject().runtime())) w->remove(*this);
}

namespace {

// The filter is asked again on each cast, so a mesh given to it later is still found. Null when
// neither has a mesh; raycast then skips the collider.
const Mesh* meshOf(const MeshCollider& c) {
  if (c.sharedMesh) return c.sharedMesh.get();
  const MeshFilter* filter = c.getComponent<MeshFilter>();
  return filter ? filter->mesh.get() : nullptr;
}

struct LocalHit {
  float t;
  glm::vec2 uv;
  glm::vec3 normal;  // local, not normalised
};

// Möller-Trumbore, both faces. `dir` need not be unit length: t is in its units.
std::optional<float> intersect(glm::vec3 o, glm::vec3 dir, glm::vec3 a, glm::vec3 b, glm::vec3 c,
                               glm::vec2& bary) {
  // Example: a (0,0,0), b (1,0,0), c (0,1,0), ray from (0.25,0.25,1) along (0,0,-1) gives det 1, u
  // 0.25, v 0.25 and t 1. u weighs b, v weighs c, and a gets the remaining 0.5.
  const glm::vec3 e1 = b - a, e2 = c - a;
  const glm::vec3 p = glm::cross(dir, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-12f) return std::nullopt;  // parallel to the triangle
  const float inv = 1.0f / det;
  const glm::vec3 s = o - a;
  const float u = glm::dot(s, p) * inv;
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(dir, q) * inv;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  const float t = glm::dot(e2, q) * inv;
  if (t < 0.0f) return std::nullopt;
  bary = {u, v};
  return t;
}

std::optional<LocalHit> nearestTriangle(const Mesh& mesh, glm::vec3 o, glm::vec3 dir,
                                        const GameObject& owner) {
  std::optional<LocalHit> best;
  const size_t n = mesh.vertices.size();
  const bool hasUv = mesh.uv.size() == n;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
    if (i0 >= n || i1 >= n || i2 >= n) {
      logError("MeshCollider: triangle " + std::to_string(i / 3) + " indexes past the " +
                   std::to_string(n) + " vertices; skipped",
               &owner);
      continue;
    }
    glm::vec2 bary(0.0f);
    const auto t = intersect(o, dir, mesh.vertices[i0], mesh.vertices[i1], mesh.vertices[i2], bary);
    // On equal distances the earlier triangle stays.
    if (!t || (best && *t >= best->t)) continue;
    const float w = 1.0f - bary.x - bary.y;
    const glm::vec2 uv =
        hasUv ? w * mesh.uv[i0] + bary.x * mesh.uv[i1] + bary.y * mesh.uv[i2] : glm::vec2(0.0f);
    const glm::vec3 normal =
        glm::cross(mesh.vertices[i1] - mesh.vertices[i0], mesh.vertices[i2] - mesh.vertices[i0]);
    best = LocalHit{*t, uv, normal};
  }
  return best;
}

}  // namespace

bool Physics::raycast(const Ray& ray, RaycastHit& out, std::uint32_t layerMask) {
  Runtime* rt = Runtime::currentOrNull();
  PhysicsWorld* world = rt ? PhysicsWorld::find(*rt) : nullptr;
  const float length = glm::length(ray.direction);
  // Written as a negation so that a NaN length is refused too, along with a zero direction.
  if (!world || !(length > 0.0f) || !std::isfinite(length)) return false;
  const glm::vec3 dir = ray.direction / length;
  std::optional<RaycastHit> best;
  for (MeshCollider* c : world->meshColliders()) {
    const GameObject& o = c->gameObject();
    // The range test must come before the shift: shifting by a negative count or by 32 and more is
    // undefined.
    if (o.layer < 0 || o.layer > 31 || !(layerMask & (1u << o.layer))) continue;
    const Mesh* mesh = meshOf(*c);
    if (!mesh) continue;
    // Tested in the object's own space, so moves, turns and scales cost nothing per triangle;
    // an affine map keeps the ray parameter, so t stays a world distance.
    const glm::mat4 m = o.transform().worldMatrix();
    const glm::mat4 inv = glm::inverse(m);
    const glm::vec3 lo(inv * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 ld(inv * glm::vec4(dir, 0.0f));
    if (!std::isfinite(lo.x + lo.y + lo.z + ld.x + ld.y + ld.z)) continue;  // zero scale
    const auto hit = nearestTriangle(*mesh, lo, ld, o);
    if (!hit || (best && hit->t >= best->distance)) continue;
    // The inverse transpose keeps the normal perpendicular to the surface under uneven scale,
    // where the plain matrix would tilt it.
    glm::vec3 normal = glm::normalize(glm::transpose(glm::mat3(inv)) * hit->normal);
    if (glm::dot(normal, dir) > 0.0f) normal = -normal;
    best = RaycastHit{ray.origin + dir * hit->t, hit->t, hit->uv, normal, c, &c->gameObject()};
  }
  if (!best) return false;
  out = *best;
  return true;
}

}  // namespace eng
