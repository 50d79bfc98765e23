/*
 * Carries a tool through one press, drag and release. The press stores the rest position and the
 * tool's offset from the pointer; each drag adds that offset to the new pointer point and hands
 * the sum to the virtual follow(), where a subclass can restrict it; the release restores the
 * stored position.
 */
#include "game/tools/drag_tool.h"

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/motion/object_animation.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/support/sound_manager.h"

namespace salon {

void DragTool::onPointerDown() {
  if (!AllowToDrag) return;
  pos = transform().localPosition;
  glm::vec3 pointer{0.0f};
  // With the tool at x 2 and the pointer at 1.5 the offset is 0.5, so dragging to 3 gives 3.5 and
  // the tool does not jump under the finger.
  OffSet = pointerWorld(pointer) ? transform().localPosition - pointer : glm::vec3(0.0f);
  setSortingLayer(kDragLayer);
  if (SoundManager* sound = SoundManager::get()) sound->PlayEffect(sound->buttonClick);
  setAnimation(animatesWhileHeld());
  if (Indication && otherObject) {
    const glm::vec3 target = otherObject->transform().position();
    Indication->transform().setPosition({target.x, target.y, 0.0f});
  }
  if (REqPArticle) REqPArticle->play();
  if (ToolSound) ToolSound->play();
}

void DragTool::onPointerDrag() {
  if (!AllowToDrag) return;
  glm::vec3 pointer;
  if (!pointerWorld(pointer)) return;
  glm::vec3 point = pointer + OffSet;
  point.z = 0.0f;
  follow(point);
}

void DragTool::onPointerUp() {
  if (!AllowToDrag) return;
  setAnimation(!animatesWhileHeld());
  // The press kept a local position and this writes it as a world one: the tools sit at the
  // root of their scenes, where the two agree.
  transform().setPosition(pos);
  setSortingLayer(kRestLayer);
  if (REqPArticle) REqPArticle->stop();
  // Must come after the tool's own reset above, so that the marker lands on the rest position.
  if (Indication) Indication->transform().setPosition(transform().position());
  if (ToolSound) ToolSound->stop();
}

void DragTool::follow(glm::vec3 point) {
  transform().localPosition = point;
}

void DragTool::setSortingLayer(const char* name) {
  for (eng::Renderer* r : gameObject().getComponentsInChildren<eng::Renderer>())
    r->sortingLayerName = name;
}

void DragTool::parkIndication() {
  Indication->transform().setPosition(kParked);
}

void DragTool::setAnimation(bool on) {
  if (auto* animation = getComponent<eng::ObjectAnimation>()) animation->setEnabled(on);
}

bool DragTool::pointerWorld(glm::vec3& out) {
  const eng::Camera* cam = eng::require(eng::Camera::main(), "the main camera");
  if (!cam) return false;
  out = cam->screenToWorldPoint(glm::vec3(eng::Input::pointerPosition(), screenPoint.z));
  return true;
}

}  // namespace salon
