#pragma once
// The screen-space UI canvas and the elements under it.
//
// Layout: the canvas object's children are UI elements. An element's position is its
// Transform's localPosition (x, y) in reference units (the canvas is 1080 x 1920 of them),
// relative to its parent's centre, y up; localScale and a rotation about z apply as usual. Its
// size is its RectTransform's, else its image's sprite size in pixels, else 100 x 100; the
// element is the rectangle of that size centred on its position. The reference area is scaled
// by the smaller of width / 1080 and height / 1920 so that all of it fits, and centred.
// Elements are drawn depth first in hierarchy order, after the world; inactive objects hide
// their subtree.

#include <functional>
#include <glm/glm.hpp>

#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"

namespace eng {

class Graphic;

/// The size of a UI element in reference units.
class RectTransform : public Component {
 public:
  glm::vec2 size{100.0f, 100.0f};
};

ENG_REFLECT(RectTransform, ENG_FIELD(size))

/// Something a canvas draws and hit-tests: Image and Text.
class Graphic : public Component {
 public:
  Color color{1.0f};
  /// Takes pointer input: presses land on it and "pointer over UI" is true over it.
  bool raycastTarget = true;

  /// Appends its triangles; `toWindow` maps the element's reference units to window pixels.
  virtual void drawUi(DrawList& list, const glm::mat4& toWindow, float canvasScale) = 0;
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

  /// The topmost raycast target under a point in window pixels, or none.
  Graphic* raycast(glm::vec2 windowPixel) const;
  /// Calls `fn` for each active element under the canvas in draw order, with its matrix to
  /// window pixels (press feedback included when `pressed` is set).
  void forEachElement(const std::function<void(GameObject&, const glm::mat4&)>& fn,
                      bool pressed = false) const;

  int overlayOrder() const override { return sortingOrder; }
  void drawOverlay(DrawList& list) override;
};

ENG_REFLECT(Canvas, ENG_FIELD(referenceResolution), ENG_FIELD(sortingOrder))

/// Size of an element in reference units (see the layout rule above).
glm::vec2 elementSize(const GameObject& element);
/// Whether a window pixel falls on an element drawn with `toWindow`.
bool elementContains(const GameObject& element, const glm::mat4& toWindow, glm::vec2 windowPixel);

}  // namespace eng
