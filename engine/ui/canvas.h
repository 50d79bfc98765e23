#pragma once
// The screen-space UI canvas and the elements under it.
//
// Layout: the canvas object's children are UI elements. An element's position is its
// Transform's localPosition (x, y) in reference units (the canvas is 1080 x 1920 of them),
// relative to its parent's centre, y up; localScale and a rotation about z apply as usual. Its
// size is its RectTransform's, else its image's sprite size in pixels, else 100 x 100; the
// element is the rectangle of that size centred on its position. The reference area is scaled
// by the smaller of width / 1080 and height / 1920 so that all of it fits, and centred; on a
// screen of another shape the canvas shows more than the reference area along one axis, and a
// ScreenAnchor keeps an element at the real screen's edge. Elements are drawn depth first in
// hierarchy order, after the world; inactive objects hide their subtree. A UiTint multiplies
// the colours of its subtree, and so does a button that is disabled or not interactable
// (Button::kDisabledTint): whatever cannot be pressed looks dimmed.

#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "engine/render/renderer.h"

namespace eng {

class Graphic;

/// The size of a UI element in reference units.
class RectTransform : public Component {
 public:
  glm::vec2 size{100.0f, 100.0f};
};

/// Keeps a UI element at an edge or corner of the real screen. Its position is written for the
/// reference area; where the screen shows more than that area, the element and its subtree move
/// by the extra room towards `edge` (x: -1 left, 0 centre, 1 right; y: -1 bottom, 1 top), so an
/// element placed at the reference area's top-left corner stays at the screen's. With
/// `stretchWidth` (`stretchHeight`) it is also scaled by the visible width (height) over the
/// reference width (height): a band 1080 units wide spans the screen from side to side, and a
/// 1080 x 1920 element with both covers all of it.
class ScreenAnchor : public Component {
 public:
  glm::vec2 edge{0.0f};
  bool stretchWidth = false;
  bool stretchHeight = false;
};

/// Multiplies the colour of every graphic below it (its own object's too); tints nest.
class UiTint : public Component {
 public:
  Color color{1.0f};
};

/// Something a canvas draws and hit-tests: Image and Text.
class Graphic : public Component {
 public:
  Color color{1.0f};
  /// Takes pointer input: presses land on it and "pointer over UI" is true over it.
  bool raycastTarget = true;

  /// Appends its triangles; `toWindow` maps the element's reference units to window pixels and
  /// `tint` multiplies its colour.
  virtual void drawUi(DrawList& list, const glm::mat4& toWindow, float canvasScale,
                      const Color& tint) = 0;
};

class Canvas : public ScreenOverlay {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  /// Canvases with a higher order are drawn over, and hit before, lower ones.
  int sortingOrder = 0;

  /// Window pixels per reference unit on the current screen.
  float scaleFactor() const;
  /// Reference units of the canvas (origin at its centre, y up) to window pixels (y down).
  glm::mat4 canvasToWindow() const;
  /// The reference units the screen shows: the reference area, grown along one axis on a
  /// screen of another shape.
  glm::vec2 visibleSize() const;

  /// The topmost raycast target under a point in window pixels, or none.
  Graphic* raycast(glm::vec2 windowPixel) const;
  /// Calls `fn` for each active element under the canvas in draw order, with its matrix to
  /// window pixels (screen anchors applied; press feedback too when `pressed` is set).
  void forEachElement(const std::function<void(GameObject&, const glm::mat4&)>& fn,
                      bool pressed = false) const;
  /// The same with the tint of each element's subtree.
  using TintedFn = std::function<void(GameObject&, const glm::mat4&, const Color& tint)>;
  void forEachTinted(const TintedFn& fn, bool pressed = false) const;

  int overlayOrder() const override { return sortingOrder; }
  void drawOverlay(DrawList& list) override;
};

/// The canvas an object is drawn on: its nearest ancestor (or itself) with one; none for an
/// object of the world.
Canvas* canvasOf(const GameObject& object);
/// Where the middle of a UI element is drawn, in window pixels (y down, screen anchors
/// applied); none when it is not under a canvas or is hidden (it or an ancestor inactive).
std::optional<glm::vec2> elementCentreInWindow(const GameObject& element);

/// Size of an element in reference units (see the layout rule above).
glm::vec2 elementSize(const GameObject& element);
/// Whether a window pixel falls on an element drawn with `toWindow`.
bool elementContains(const GameObject& element, const glm::mat4& toWindow, glm::vec2 windowPixel);

}  // namespace eng
