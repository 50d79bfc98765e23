#pragma once
// A button: pressed and released over it (by the primary pointer) while enabled and
// interactable, it becomes the selected UI element and then calls its actions in order.
// While held it is drawn a little smaller; while disabled or not interactable it and its subtree
// are drawn dimmed. Hit-tested through the graphic on its object or on one of its children.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/action.h"

namespace eng {

class Button : public Component {
 public:
  static constexpr float kPressedScale = 0.92f;
  /// Multiplies the colours of a button that cannot be pressed, and of everything on it.
  static constexpr glm::vec4 kDisabledTint{0.8f, 0.8f, 0.8f, 0.55f};

  bool interactable = true;
  /// Bound in the scene file.
  std::vector<Action> onClick;

  /// Calls from code, after the scene's actions.
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  /// Enabled, active and interactable.
  bool usable() const { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }

  /// The event system's calls.
  void setPressed(bool value) { pressed_ = value; }
  void click();
  void onDisable() override { pressed_ = false; }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace eng
