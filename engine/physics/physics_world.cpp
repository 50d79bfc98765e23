/*
 * Mirrors each enabled 2D collider as a Box2D sensor and turns changes in overlap into trigger
 * calls. Each step() copies the transforms into the bodies, steps Box2D, compares the touching
 * pairs with those of the step before, and queues enters, stays and exits. The calls go out only
 * after that bookkeeping is finished, since a hook may disable colliders and so re-enter remove().
 * Pointer routing shares the collider list but tests the shapes directly, without Box2D. Mesh
 * colliders are only listed here, for ray casts.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

// Box2D dislikes degenerate shapes; a zero-sized collider stays a speck that touches nothing.
constexpr float kMinExtent = 1e-4f;

// The direction of the object's x axis as seen in the xy plane. A quarter turn about z sends it to
// (0, 1), which gives pi / 2.
float angleOf(const Transform& t) {
  const glm::vec3 x = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(x.y, x.x);
}

b2Vec2 toB2(glm::vec2 v) {
  return {v.x, v.y};
}

// Every object in hierarchy order: parents before children, siblings in order.
void hierarchyOrder(GameObject& o, std::unordered_map<const GameObject*, int>& out) {
  // The map's size serves as the running number, so an object visited later ranks higher.
  out[&o] = static_cast<int>(out.size());
  for (Transform* child : o.transform().children()) hierarchyOrder(child->gameObject(), out);
}

std::unordered_map<const Runtime*, PhysicsWorld*>& worlds() {
  static std::unordered_map<const Runtime*, PhysicsWorld*> map;
  return map;
}

template <class Fn>
void sendTo(GameObject& object, Fn&& fn) {
  std::vector<Component*> targets;  // a hook may add components
  for (auto& c : object.components()) targets.push_back(c.get());
  // Checked right before each call, because an earlier component's hook may have disabled a later
  // one.
  for (Component* c : targets)
    if (c->isActiveAndEnabled()) fn(*c);
}

}  // namespace

// ---- Lifetime ---------------------------------------------------------------------------

// The two hooks own the world, so it lives exactly as long as the runtime keeps them.
PhysicsWorld& PhysicsWorld::of(Runtime& rt) {
  if (PhysicsWorld* w = find(rt)) return *w;
  auto world = std::make_shared<PhysicsWorld>(rt);
  // Both lambdas hold the shared pointer; the map in worlds() holds only a raw one, which the
  // destructor takes out.
  rt.setHook(Phase::Physics, [world] { world->step(); });
  rt.setHook(Phase::PointerColliders, [world] { world->routePointer(); });
  return *world;
}

PhysicsWorld* PhysicsWorld::find(const Runtime& rt) {
  auto it = worlds().find(&rt);
  return it == worlds().end() ? nullptr : it->second;
}

PhysicsWorld::PhysicsWorld(Runtime& rt) : rt_(rt) {
  world_.SetAllowSleeping(false);
  worlds()[&rt] = this;
}

PhysicsWorld::~PhysicsWorld() {
  auto it = worlds().find(&rt_);
  // Erases the entry only if it is still this world's, not that of another world registered under
  // the same runtime address.
  if (it != worlds().end() && it->second == this) worlds().erase(it);
}

// ---- Colliders --------------------------------------------------------------------------

void PhysicsWorld::add(Collider2D& c) {
  Body& b = bodies_[&c];
  // Serial 0 marks an entry just made by the lookup above, so adding a collider twice keeps its
  // number. The Box2D body is made later, in sync().
  if (b.serial == 0) b.serial = nextSerial_++;
}

void PhysicsWorld::remove(Collider2D& c) {
  auto it = bodies_.find(&c);
  if (it == bodies_.end()) return;
  // Pairs leave touching_ as their exits are queued, so the next step neither repeats the exit nor
  // lets a pending enter or stay through.
  for (auto p = touching_.begin(); p != touching_.end();) {
    if (p->second.first == &c || p->second.second == &c) {
      queue(Call::Exit, p->first, p->second);
      p = touching_.erase(p);
    } else {
      ++p;
    }
  }
  // Destroying a body is forbidden while Box2D is stepping; hooks run from dispatch(), after
  // Step() has returned.
  if (it->second.body) world_.DestroyBody(it->second.body);
  bodies_.erase(it);
  // Outside a dispatch the exits go out before this returns. Inside a hook this call does nothing
  // and the outer loop delivers them.
  dispatch();
}

void PhysicsWorld::sync(Collider2D& c, Body& b) {
  const Transform& t = c.transform();
  const glm::vec2 position(t.position());
  const float angle = angleOf(t);
  Shape shape;
  if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) {
    shape.circle = true;
    shape.half = {std::max(circle->worldRadius(), kMinExtent), 0.0f};
  } else if (auto* box = dynamic_cast<BoxCollider2D*>(&c)) {
    // Half extents in world units: size (2, 1) under scale (3, 1) gives (3, 0.5).
    const glm::vec2 scale = glm::abs(glm::vec2(t.lossyScale()) * box->size) * 0.5f;
    shape.half = toB2(glm::max(scale, glm::vec2(kMinExtent)));
  }
  // The shape's centre in the body's frame: the offset moved, turned and scaled with the object.
  const glm::vec2 center = glm::vec2(t.transformPoint(glm::vec3(c.offset, 0.0f))) - position;
  const float cs = std::cos(-angle), sn = std::sin(-angle);
  // Turned back by the body's angle, which Box2D applies again. With the object at 90 degrees and
  // offset (1, 0), the world difference (0, 1) becomes (1, 0).
  shape.center = {cs * center.x - sn * center.y, sn * center.x + cs * center.y};

  if (!b.body) {
    b2BodyDef def;
    def.type = b2_dynamicBody;  // sensors only meet when one side is dynamic
    def.gravityScale = 0.0f;
    def.allowSleep = false;  // a sleeping body teleported onto a sensor would report nothing
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b.body = world_.CreateBody(&def);
  }
  // The fixture is rebuilt only when the shape changes; a plain move or turn needs just the new
  // transform. A rebuild alone causes no exit, since pairs are compared by serial after the step.
  if (!b.fixture || !(shape == b.shape)) {
    if (b.fixture) b.body->DestroyFixture(b.fixture);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (shape.circle) {
      circle.m_radius = shape.half.x;
      circle.m_p = shape.center;
      def.shape = &circle;
    } else {
      box.SetAsBox(shape.half.x, shape.half.y, shape.center, 0.0f);
      def.shape = &box;
    }
    def.isSensor = true;  // nothing here pushes anything: every pair is an overlap test
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D clones the shape, so the local circle or box may go out of scope.
    b.fixture = b.body->CreateFixture(&def);
    b.shape = shape;
  }
  // With a position or angle that is not finite the body keeps its last pose.
  if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle))
    b.body->SetTransform(toB2(position), angle);
  // Zeroed so that the step does not carry the body away from its object.
  b.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  b.body->SetAngularVelocity(0.0f);
}

std::map<PhysicsWorld::PairKey, PhysicsWorld::Pair> PhysicsWorld::touchingNow() {
  std::map<PairKey, Pair> now;
  for (b2Contact* k = world_.GetContactList(); k; k = k->GetNext()) {
    // Box2D also lists contacts whose bounding boxes overlap while the shapes do not.
    if (!k->IsTouching()) continue;
    auto* a = reinterpret_cast<Collider2D*>(k->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(k->GetFixtureB()->GetUserData().pointer);
    // Every fixture is a sensor, so the collider's own flag has to decide which pairs count.
    if (!a->isTrigger && !b->isTrigger) continue;
    if (&a->gameObject() == &b->gameObject()) continue;  // an object does not touch itself
    std::uint64_t sa = bodies_.at(a).serial, sb = bodies_.at(b).serial;
    // Ordered by serial, a pair has one key whichever way Box2D reports it: 7 and 3 become {3, 7}.
    // The map then also gives the calls a repeatable order.
    if (sa > sb) {
      std::swap(a, b);
      std::swap(sa, sb);
    }
    now[{sa, sb}] = {a, b};
  }
  return now;
}

// ---- Steps and calls --------------------------------------------------------------------

void PhysicsWorld::step() {
  for (auto& [collider, body] : bodies_) sync(*collider, body);
  world_.Step(Runtime::kFixedStep, 1, 1);
  std::map<PairKey, Pair> now = touchingNow();
  // Compares with the previous step's pairs, so it has to run before touching_ is replaced.
  for (auto& [key, pair] : now) queue(touching_.count(key) ? Call::Stay : Call::Enter, key, pair);
  for (auto& [key, pair] : touching_)
    if (!now.count(key)) queue(Call::Exit, key, pair);
  // Must precede dispatch(): deliver() lets an enter or stay through only while its pair is in
  // touching_.
  touching_ = std::move(now);
  dispatch();
}

void PhysicsWorld::queue(Call call, const PairKey& key, const Pair& pair) {
  deliveries_.push_back({call, key, pair});
}

void PhysicsWorld::dispatch() {
  if (dispatching_) return;  // the running loop picks up what a hook queued
  dispatching_ = true;
  // Indexed, and handed over as a copy, because a hook may queue more calls and reallocate the
  // vector.
  for (size_t i = 0; i < deliveries_.size(); ++i) deliver(Delivery(deliveries_[i]));
  deliveries_.clear();
  dispatching_ = false;
}

void PhysicsWorld::deliver(const Delivery& d) {
  auto call = [&d](GameObject& to, Collider2D& other) {
    sendTo(to, [&](Component& c) {
      if (d.call == Call::Enter) c.onTriggerEnter2D(other);
      if (d.call == Call::Stay) c.onTriggerStay2D(other);
      if (d.call == Call::Exit) c.onTriggerExit2D(other);
    });
  };
  // A hook may end the pair (disable a collider); its exit is queued and no more enters or
  // stays go out for it.
  auto live = [&] { return d.call == Call::Exit || touching_.count(d.key) > 0; };
  if (live()) call(d.pair.first->gameObject(), *d.pair.second);
  // Asked again, since the first object's hooks may have ended the pair.
  if (live()) call(d.pair.second->gameObject(), *d.pair.first);
}

// ---- Pointer ----------------------------------------------------------------------------

Collider2D* PhysicsWorld::topmostUnder(glm::vec2 world) const {
  std::vector<Collider2D*> hits;
  for (auto& [collider, body] : bodies_)
    if (collider->overlapPoint(world)) hits.push_back(collider);
  if (hits.empty()) return nullptr;
  // Numbering the hierarchy visits every object, so it waits until something is hit.
  std::unordered_map<const GameObject*, int> order;
  for (GameObject* root : rt_.roots()) hierarchyOrder(*root, order);
  const int defaultLayer = SortingLayers::index("Default");
  // Larger is higher; the camera looks along +z, so a smaller z is nearer.
  auto rank = [&](const Collider2D* c) {
    const Renderer* r = c->getComponent<Renderer>();
    const bool drawn = r && r->isActiveAndEnabled();
    // Compared from left to right: a higher layer wins whatever the order or z, and hierarchy
    // order only settles full ties. A disabled renderer counts as none.
    return std::make_tuple(drawn ? SortingLayers::index(r->sortingLayerName) : defaultLayer,
                           drawn ? r->sortingOrder : 0, -c->transform().position().z,
                           order[&c->gameObject()]);
  };
  auto above = [&](const Collider2D* a, const Collider2D* b) { return rank(a) > rank(b); };
  // With `above` in the place of less-than, the minimum is the topmost collider.
  return *std::min_element(hits.begin(), hits.end(), above);
}

void PhysicsWorld::routePointer() {
  // Kept as an id and looked up every frame, so no pointer to the object is held between frames.
  GameObject* pressed = pressed_ ? rt_.object(pressed_) : nullptr;
  if (Input::pointerWentDown()) {
    // A new press forgets the old object without sending it onPointerUp. If there is no camera or
    // no hit, the following drags and the lift reach nobody.
    pressed_ = 0;
    const Camera* cam = Camera::main();
    if (!cam) return;
    const glm::vec2 at(cam->screenToWorldPoint(glm::vec3(Input::pointerPosition(), 0.0f)));
    if (Collider2D* hit = topmostUnder(at)) {
      pressed_ = hit->gameObject().id();
      sendTo(hit->gameObject(), [](Component& c) { c.onPointerDown(); });
    }
    return;
  }
  if (!pressed) {
    pressed_ = 0;
    return;
  }
  if (Input::pointerHeld()) {
    sendTo(*pressed, [](Component& c) { c.onPointerDrag(); });
  } else {
    // Cleared first, so the press is already over when the hooks run.
    pressed_ = 0;
    sendTo(*pressed, [](Component& c) { c.onPointerUp(); });
  }
}

// ---- Mesh colliders ---------------------------------------------------------------------

void PhysicsWorld::add(MeshCollider& c) {
  // A second add is ignored, so a ray cast does not test the same mesh twice.
  if (std::find(meshes_.begin(), meshes_.end(), &c) == meshes_.end()) meshes_.push_back(&c);
}

void PhysicsWorld::remove(MeshCollider& c) {
  meshes_.erase(std::remove(meshes_.begin(), meshes_.end(), &c), meshes_.end());
}

}  // namespace eng
