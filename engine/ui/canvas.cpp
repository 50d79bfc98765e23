/*
 * Places a canvas's elements on the current screen by one depth-first walk, which drawing, hit
 * tests and position queries share. forEachTinted starts it with the root matrix and tint, and
 * forEachElement is the same walk without the tint. Matrices are worked out from the screen size
 * on each call, so nothing goes stale after a resize. Only drawOverlay asks for press feedback, so
 * a held button shrinks on screen but keeps its full hit area.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace eng {

namespace {

struct Walk {
  const Canvas::TintedFn& fn;
  bool pressed;
  glm::vec2 extra;    // reference units shown beyond the reference area, per side
  glm::vec2 stretch;  // visible over reference size
  float scale;        // window pixels per reference unit

  glm::mat4 anchored(const ScreenAnchor& a, glm::mat4 m) const {
    // Added in window pixels after the parent's matrix, so rotation or scale above cannot bend it.
    // With a 1080 x 1920 reference on a 1080 x 2400 window, scale is 1 and extra (0, 240): edge y
    // = 1 moves the element up 240 pixels. An anchor below another anchor is shifted by both.
    const glm::vec2 shift = a.edge * extra * scale;
    m[3].x += shift.x;
    m[3].y -= shift.y;  // window pixels run down
    const glm::vec2 grow(a.stretchWidth ? stretch.x : 1.0f, a.stretchHeight ? stretch.y : 1.0f);
    // On the right, so it scales about the element's own centre and children inherit it.
    m = m *
        glm::mat4(glm::mat3(glm::vec3(grow.x, 0, 0), glm::vec3(0, grow.y, 0), glm::vec3(0, 0, 1)));
    return m;
  }

  void operator()(GameObject& o, const glm::mat4& parent, Color tint) const {
    // Returning before the children are visited is what hides the whole subtree.
    if (!o.activeSelf() || o.pendingDestroy()) return;
    glm::mat4 m = parent * o.transform().localMatrix();
    if (const auto* a = o.getComponent<ScreenAnchor>(); a && a->enabled()) m = anchored(*a, m);
    if (const auto* t = o.getComponent<UiTint>(); t && t->enabled()) tint *= t->color;
    if (const Button* b = o.getComponent<Button>()) {
      if (!b->interactable || !b->enabled()) tint *= Button::kDisabledTint;
      if (pressed && b->pressed())
        m = m * glm::mat4(glm::mat3(Button::kPressedScale));  // about the element's centre
    }
    // Parent before children: later calls lie on top, which raycast relies on.
    fn(o, m, tint);
    for (Transform* child : o.transform().children()) (*this)(child->gameObject(), m, tint);
  }
};

}  // namespace

float Canvas::scaleFactor() const {
  // At least 1 per axis, so the divisions below never divide by zero.
  const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
  return std::min(static_cast<float>(Screen::width()) / ref.x,
                  static_cast<float>(Screen::height()) / ref.y);
}

glm::mat4 Canvas::canvasToWindow() const {
  const float s = scaleFactor();
  glm::mat4 m(1.0f);
  m[0][0] = s;
  m[1][1] = -s;
  m[3] = glm::vec4(static_cast<float>(Screen::width()) * 0.5f,
                   static_cast<float>(Screen::height()) * 0.5f, 0.0f, 1.0f);
  return m;
}

glm::vec2 Canvas::visibleSize() const {
  return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
         scaleFactor();
}

void Canvas::forEachElement(const std::function<void(GameObject&, const glm::mat4&)>& fn,
                            bool pressed) const {
  forEachTinted([&](GameObject& o, const glm::mat4& m, const Color&) { fn(o, m); }, pressed);
}

void Canvas::forEachTinted(const TintedFn& fn, bool pressed) const {
  // The same floor as in scaleFactor; otherwise extra and stretch would not match the scale.
  const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
  const glm::vec2 visible = visibleSize();
  const Walk walk{fn, pressed, (visible - ref) * 0.5f, visible / ref, scaleFactor()};
  const glm::mat4 root = canvasToWindow();
  // The walk starts at the children, so the canvas object's own tint has to be read here.
  const auto* tint = getComponent<UiTint>();
  const Color rootTint = tint && tint->enabled() ? tint->color : Color(1.0f);
  for (Transform* child : transform().children()) walk(child->gameObject(), root, rootTint);
}

Graphic* Canvas::raycast(glm::vec2 windowPixel) const {
  Graphic* hit = nullptr;  // the last one drawn under the point is on top
  forEachElement([&](GameObject& o, const glm::mat4& m) {
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->enabled() && g->raycastTarget && elementContains(o, m, windowPixel)) hit = g;
    }
  });
  return hit;
}

void Canvas::drawOverlay(DrawList& list) {
  const float s = scaleFactor();
  forEachTinted(
      [&](GameObject& o, const glm::mat4& m, const Color& tint) {
        for (auto& c : o.components())
          if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            g->drawUi(list, m, s, tint);
      },
      true);
}

Canvas* canvasOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject().getComponent<Canvas>()) return canvas;
  return nullptr;
}

std::optional<glm::vec2> elementCentreInWindow(const GameObject& element) {
  const Canvas* canvas = canvasOf(element);
  if (!canvas || !element.activeInHierarchy()) return std::nullopt;
  std::optional<glm::vec2> out;
  // The canvas's own object is never visited, so asking for it gives none.
  canvas->forEachElement([&](GameObject& o, const glm::mat4& m) {
    if (&o == &element) out = glm::vec2(m[3]);
  });
  return out;
}

glm::vec2 elementSize(const GameObject& element) {
  if (const auto* r = element.getComponent<RectTransform>()) return r->size;
  // An image without a sprite falls through to the default size.
  if (const auto* i = element.getComponent<Image>(); i && i->sprite)
    return {static_cast<float>(i->sprite->rect.w), static_cast<float>(i->sprite->rect.h)};
  return {100.0f, 100.0f};
}

bool elementContains(const GameObject& element, const glm::mat4& toWindow, glm::vec2 windowPixel) {
  const glm::mat4 inv = glm::inverse(toWindow);
  // A zero scale makes the determinant 0, and the inverse is then not finite.
  if (!std::isfinite(inv[0][0])) return false;  // scaled to nothing
  const glm::vec4 local = inv * glm::vec4(windowPixel, 0.0f, 1.0f);
  // Edges count as inside, and a negative size works like a positive one. At scale 0.5 a 200-wide
  // element has half.x = 100: 40 pixels off centre is 80 units, a hit; 60 pixels is 120, a miss.
  const glm::vec2 half = glm::abs(elementSize(element)) * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

}  // namespace eng
