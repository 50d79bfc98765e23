#pragma once
// Internal to engine/physics: the per-runtime Box2D world behind the colliders, the touching
// pairs, the pointer routing and the list of mesh colliders. Game code uses collider_2d.h,
// mesh_collider.h and physics.h instead.

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"

namespace eng {

class Runtime;
class Collider2D;
class MeshCollider;

class PhysicsWorld {
 public:
  /// The world of `rt`, made on first use; it then runs rt's Physics and PointerColliders
  /// phases and lives as long as `rt`.
  static PhysicsWorld& of(Runtime& rt);
  /// The world of `rt` if one was made.
  static PhysicsWorld* find(const Runtime& rt);

  explicit PhysicsWorld(Runtime& rt);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Joins the next step. Called when the collider becomes active and enabled.
  void add(Collider2D& c);
  /// Leaves at once: its touching pairs end (with exit calls) and its body goes.
  void remove(Collider2D& c);
  void add(MeshCollider& c);
  void remove(MeshCollider& c);

  /// One fixed step: bodies follow their objects, Box2D finds the overlaps, hooks are called.
  void step();
  /// Press, drag and release of the primary pointer on the topmost collider.
  void routePointer();

  const std::vector<MeshCollider*>& meshColliders() const { return meshes_; }

 private:
  struct Shape {
    bool circle = false;
    b2Vec2 center{0.0f, 0.0f};
    b2Vec2 half{0.0f, 0.0f};  // radius in x for circles
    bool operator==(const Shape& o) const {
      return circle == o.circle && center == o.center && half == o.half;
    }
  };
  struct Body {
    std::uint64_t serial = 0;  // registration order: keeps every run's call order the same
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    Shape shape;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  using Pair = std::pair<Collider2D*, Collider2D*>;
  enum class Call { Enter, Stay, Exit };
  struct Delivery {
    Call call;
    PairKey key;
    Pair pair;
  };

  void sync(Collider2D& c, Body& b);
  std::map<PairKey, Pair> touchingNow();
  void queue(Call call, const PairKey& key, const Pair& pair);
  void dispatch();
  void deliver(const Delivery& d);
  Collider2D* topmostUnder(glm::vec2 world) const;

  Runtime& rt_;
  b2World world_{b2Vec2(0.0f, 0.0f)};
  std::unordered_map<Collider2D*, Body> bodies_;
  std::uint64_t nextSerial_ = 1;
  std::map<PairKey, Pair> touching_;
  std::vector<Delivery> deliveries_;
  bool dispatching_ = false;
  ObjectId pressed_ = 0;  // the object the held pointer went down on
  std::vector<MeshCollider*> meshes_;
};

}  // namespace eng
