#pragma once
// 2D colliders in the xy plane of their object. They take part in trigger contacts and receive
// the pointer while they are enabled on an object active in the hierarchy.
//
// Trigger contacts: a pair of colliders of which at least one is a trigger and whose shapes
// overlap. The components of both objects get onTriggerEnter2D when the pair starts touching,
// onTriggerStay2D on every later physics step (Runtime::kFixedStep) while it touches, and
// onTriggerExit2D when it stops, when either collider is disabled or its object deactivated or
// destroyed. Each call names the other collider.
//
// Pointer: the primary pointer going down on the topmost collider under it sends
// onPointerDown to that object's components, onPointerDrag every later frame while held and
// onPointerUp when it lifts, wherever it is then. Topmost: the highest sorting layer and order
// of the object's renderer (none counts as "Default", order 0), then the nearest z, then the
// last in hierarchy order.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/renderer.h"

namespace eng {

class Collider2D : public Component {
 public:
  /// Centre of the shape in the object's local units.
  glm::vec2 offset{0.0f};
  /// Triggers report contacts; a pair needs at least one trigger.
  bool isTrigger = false;

  /// The world box around the shape as the object stands now: flat, at the object's z.
  virtual Bounds bounds() const = 0;
  /// True when the world point lies inside the shape as the object stands now (z ignored).
  virtual bool overlapPoint(glm::vec2 world) const = 0;

  void onEnable() override;
  void onDisable() override;
};

/// A rectangle of `size` local units, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f};

  Bounds bounds() const override;
  bool overlapPoint(glm::vec2 world) const override;
};

/// A circle; its radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  /// The world radius and centre.
  float worldRadius() const;
  glm::vec2 worldCenter() const;

  Bounds bounds() const override;
  bool overlapPoint(glm::vec2 world) const override;
};

}  // namespace eng
