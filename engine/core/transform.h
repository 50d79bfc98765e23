#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are computed from the parent chain on demand; nothing is cached, so a write is
// seen at once by every reader.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  /// Euler angles in degrees (x, then y, then z), local to the parent.
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;

  glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  glm::quat rotation() const;
  void setRotation(glm::quat world);
  /// World rotation as Euler angles in degrees.
  glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  /// The product of the scales up the chain (exact without rotated, non-uniformly scaled parents).
  glm::vec3 lossyScale() const;

  glm::vec3 transformPoint(glm::vec3 local) const;
  /// World to local. An axis scaled to zero (a flat z) maps to 0; the other axes stay exact.
  glm::vec3 inverseTransformPoint(glm::vec3 world) const;

  Transform* parent() const { return parent_; }
  /// Moves this transform under `newParent` (none: to the root), at the end of its children.
  /// With `keepWorld` the world position, rotation and scale stay as they were.
  void setParent(Transform* newParent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index`, or none (with a log line) when out of range.
  Transform* child(int index) const;
  /// Detaches every child to the root, keeping world positions.
  void detachChildren();
  int siblingIndex() const;
  bool isChildOf(const Transform& other) const;

 private:
  friend class GameObject;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace eng
