#pragma once
// What the four draggable tools share: the fields the scenes fill and the press, drag and
// release cycle. While held a tool is drawn on "Drag_Layer" and follows the finger, its hint
// marker jumps onto its target, its effect and sound play; let go, it snaps back to where it
// was picked up. Nothing happens while AllowToDrag is false. DragTool is not a scene type: the
// scenes use ToolDrag and SezerDrag, and the face spa its IndItem and BandagePlacement
// (game/stations/spa/), which report to its stage.

#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/motion/particle_effect.h"

namespace salon {

class DragTool : public eng::Component {
 public:
  static constexpr const char* kDragLayer = "Drag_Layer";
  static constexpr const char* kRestLayer = "Default";
  /// Where a hint marker goes when its task is done: above every screen shape the game fits,
  /// landscape ones included (a marker at (9, 9) would still show in a landscape corner).
  static constexpr glm::vec3 kParked{9.0f, 30.0f, 0.0f};

  // ---- Fields, in scene order (BandagePlacement puts ReqObj after Indication) ------------
  /// The local position at the last press; the release puts the tool back there.
  glm::vec3 pos{0.0f};
  /// Local position minus the pointer's world point at the press, kept while dragging.
  glm::vec3 OffSet{0.0f};
  /// Only z is used: the depth of every screen-to-world conversion of the pointer.
  glm::vec3 screenPoint{0.0f};
  bool AllowToDrag = false;
  /// The target: the marker jumps onto it while the tool is held.
  eng::GameObject* otherObject = nullptr;
  /// The hint marker that rests on the tool.
  eng::GameObject* Indication = nullptr;
  /// Optional; plays while held.
  eng::ParticleEffect* REqPArticle = nullptr;
  /// Optional; plays while held.
  eng::AudioSource* ToolSound = nullptr;

  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

 protected:
  /// True for a tool whose animation runs while it is held (SezerDrag); the others rest it.
  virtual bool animatesWhileHeld() const { return false; }
  /// Moves the tool to the dragged point (z already 0): its local position, unclamped.
  virtual void follow(glm::vec3 point);
  /// Every renderer of the tool and of its active descendants.
  void setSortingLayer(const char* name);
  /// The hint marker out of sight, at kParked, once the item is placed. For the tools that are
  /// placed, whose scenes must give them their marker.
  void parkIndication();

 private:
  void setAnimation(bool on);
  /// The pointer's world point at depth screenPoint.z; false without a main camera.
  bool pointerWorld(glm::vec3& out);
};

}  // namespace salon
