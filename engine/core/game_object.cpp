/*
 * Holds an object's active flag and components, and tells the runtime when either changes.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace eng {

GameObject::GameObject(Runtime& runtime, std::string objectName, ObjectId id)
    : name(std::move(objectName)), runtime_(runtime), id_(id) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // One inactive ancestor is enough to make the object inactive.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (active_ == value) return;
  active_ = value;
  // Dormant objects are left to awaken, and dying ones must not be enabled again.
  if (!dormant_ && !pendingDestroy_) runtime_.refreshSubtree(*this);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // Registered before activation, so the component has its update slot when its hooks run.
  runtime_.registerComponent(c);
  if (!dormant_ && !pendingDestroy_ && activeInHierarchy()) runtime_.activate(c);
  return c;
}

}  // namespace eng
