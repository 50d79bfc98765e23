#pragma once
// A scene object: a name, an active flag, a layer, a transform and the components it owns.
// Objects are created and owned by the Runtime; hold them by pointer, and by ObjectId when the
// object may be destroyed while you still look at it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"

namespace eng {

class Component;
class Runtime;

using ObjectId = std::uint64_t;

class GameObject {
 public:
  GameObject(Runtime& runtime, std::string name, ObjectId id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  /// Ray casts test the layer against a mask: bit `layer` of the mask.
  int layer = 0;

  ObjectId id() const { return id_; }
  Runtime& runtime() const { return runtime_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Activation fires onCreate/onEnable on the components that become active in the
  /// hierarchy; deactivation fires onDisable and stops their sequences.
  void SetActive(bool value);

  /// Adds a component. Outside a scene build its onCreate/onEnable run at once when the object
  /// is active in the hierarchy; start comes before its first update.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& addComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const;  // depth first, active or not, this object first
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

  bool pendingDestroy() const { return pendingDestroy_; }

 private:
  friend class Runtime;
  friend class Component;
  Runtime& runtime_;
  ObjectId id_;
  bool active_ = true;
  bool pendingDestroy_ = false;
  bool persistent_ = false;
  bool dormant_ = false;  // built inside an open build scope, not yet awake
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren() const {
  if (auto* t = getComponent<T>()) return t;
  for (auto* c : transform_.children())
    if (auto* t = c->gameObject().getComponentInChildren<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto* child : transform_.children()) {
    auto sub = child->gameObject().getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

}  // namespace eng
