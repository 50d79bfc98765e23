#pragma once
// Base of every behaviour attached to a scene object, and its lifecycle.
//
// The runtime calls, for a component on an object that is active in the hierarchy:
//   onCreate    once, when its scene (or prefab instance) is built, or when first activated;
//   onEnable    each time it becomes active and enabled (after onCreate);
//   start       once, before its first update;
//   update      every frame while active and enabled;
//   onDisable   each time it stops being active and enabled (also before destruction);
//   onDestroy   once, when it is destroyed (only if onCreate ran).
// Pointer and trigger hooks reach it only while it is active and enabled. The frame order is
// written down in runtime.h.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class Runtime;

/// One step of a timed sequence: wait a fixed or computed time, or call a function.
struct SequenceStep {
  float waitSeconds = 0.0f;
  std::function<float()> waitFn;  // when set, computed as the step is reached
  std::function<void()> action;   // when set, the step is a call

  static SequenceStep wait(float seconds) { return {seconds, {}, {}}; }
  static SequenceStep wait(std::function<float()> seconds) {
    return {0.0f, std::move(seconds), {}};
  }
  static SequenceStep call(std::function<void()> fn) { return {0.0f, {}, std::move(fn)}; }
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Enabling fires onEnable (and queues start) when the object is active in the hierarchy.
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  /// Calls `fn` once, `seconds` of game time from now. Keeps running while the component is
  /// disabled; dies with the component and with its scene.
  void after(float seconds, std::function<void()> fn);
  /// Runs `steps` in order; leading calls run at once. A sequence stops when the component's
  /// object is deactivated, and dies with the component. `name` lets stopSequence find it.
  void startSequence(std::vector<SequenceStep> steps, std::string name = {});
  void stopSequence(const std::string& name);
  /// Cancels every pending timer and sequence of this component.
  void cancelTimers();

  template <class T>
  T* getComponent() const;

  // Lifecycle hooks; override them (always with `override`).
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDestroy() {}
  /// The primary pointer went down on this object's 2D collider (the topmost one under it).
  virtual void onPointerDown() {}
  /// Every frame while the pointer that went down on this object's collider is held.
  virtual void onPointerDrag() {}
  /// That pointer went up (wherever it is).
  virtual void onPointerUp() {}
  /// A 2D trigger contact with `other` began.
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  /// Every physics step while a 2D trigger contact with `other` persists.
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}
  /// A 2D trigger contact with `other` ended.
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;      // onCreate ran
  bool enableFired_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
  size_t slot_ = 0;  // index in the runtime's update list
};

}  // namespace eng

#include "engine/core/game_object.h"

template <class T>
T* eng::Component::getComponent() const {
  return owner_->getComponent<T>();
}
