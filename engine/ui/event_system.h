#pragma once
// The UI event system: which control the pointer presses, the selected control, and button
// clicks. Put it on an object named "EventSystem"; while enabled it runs in Phase::UiEvents,
// before any component's update sees the frame's input.
//
// The rule: a press on anything other than the selected control clears the selection at once;
// a usable button pressed and released over it becomes selected, then its actions run. Only the
// primary pointer presses controls; any finger can be asked about.

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace eng {

class EventSystem : public Component {
 public:
  /// The enabled event system of the running scene, or none.
  static EventSystem* current();

  /// The primary pointer is over a raycast target of any canvas.
  bool IsPointerOverGameObject() const;
  /// The finger with this id is down and over a raycast target; false for an unknown finger.
  bool IsPointerOverGameObject(int fingerId) const;
  /// The object of the selected control, or none (also when it was destroyed).
  GameObject* currentSelectedGameObject() const;
  void SetSelectedGameObject(GameObject* object);

  /// Topmost raycast target under a point in screen pixels (origin bottom-left, y up).
  Graphic* raycast(glm::vec2 screenPoint) const;
  /// The usable-or-not button that owns a graphic: on its object or the nearest ancestor.
  static Button* controlOf(Graphic* graphic);

  /// One frame of pointer handling (Phase::UiEvents calls it).
  void process();

  void onEnable() override;
  void onDisable() override;

 private:
  ObjectId selected_ = 0;
  ObjectId pressed_ = 0;
};

}  // namespace eng
