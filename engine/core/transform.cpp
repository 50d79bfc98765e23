/*
 * Converts between local and world space by recursing up the parent links, and keeps each parent's
 * child list in step with the children's parent pointers. World setters turn the value into parent
 * space and store only local fields. Links change in setParent alone here; detachChildren goes
 * through it too.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

glm::vec3 Transform::localEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation));
}

// The angles are not kept, only the quaternion, so reading them back can give another triple for
// the same rotation.
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
  localRotation = glm::quat(glm::radians(degrees));
}

// Scale applies first, then rotation, then translation: with scale 2 and position x = 5, an
// unrotated point at x = 1 lands at 7.
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  return glm::vec3(worldMatrix()[3]);
}

void Transform::setPosition(glm::vec3 world) {
  localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(glm::quat world) {
  // Solves parent * local = world for local; the order of the factors matters because quaternion
  // products do not commute.
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const {
  return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::setEulerAngles(glm::vec3 degrees) {
  setRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
  // Undone link by link rather than through the inverse of the world matrix, which a zero scale
  // (a flat z, say) makes singular: a flattened axis maps to 0 and the others stay exact.
  const glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  // Takes translation, rotation and scale off in the reverse of localMatrix's order: x = 7 with
  // position 5 and scale 2 gives 1.
  const glm::vec3 unturned = glm::inverse(localRotation) * (p - localPosition);
  auto undo = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {undo(unturned.x, localScale.x), undo(unturned.y, localScale.y),
          undo(unturned.z, localScale.z)};
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // A cycle would make every walk up the parents endless.
  if (newParent && (newParent == this || newParent->isChildOf(*this))) {
    logError("setParent: a transform cannot become a child of its own descendant", &owner_);
    return;
  }
  // Read before the links change, since these values come through the old parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // The setters now work against the new parent. A world scale of 2 under a parent scale of 4
  // becomes a local 0.5; an axis the parent flattens to zero gets 0 instead of a division by zero.
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale =
        glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                  ps.z != 0 ? worldScale.z / ps.z : 0.0f);
  }
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) {
    logError("child index " + std::to_string(index) + " out of range (" +
                 std::to_string(childCount()) + " children)",
             &owner_);
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Each setParent call removes the child from children_, which is what ends the loop.
void Transform::detachChildren() {
  while (!children_.empty()) children_.back()->setParent(nullptr, true);
}

int Transform::siblingIndex() const {
  // Roots have no sibling list here, so they all report 0.
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Strict: a transform is not a child of itself, which is why setParent tests that case separately.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

}  // namespace eng
