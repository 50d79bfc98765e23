#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace eng {

namespace {

void walk(GameObject& o, const glm::mat4& parent, bool pressed,
          const std::function<void(GameObject&, const glm::mat4&)>& fn) {
  if (!o.activeSelf() || o.pendingDestroy()) return;
  glm::mat4 m = parent * o.transform().localMatrix();
  if (const Button* b = o.getComponent<Button>(); pressed && b && b->pressed())
    m = m * glm::mat4(glm::mat3(Button::kPressedScale));  // about the element's centre
  fn(o, m);
  for (Transform* child : o.transform().children()) walk(child->gameObject(), m, pressed, fn);
}

}  // namespace

float Canvas::scaleFactor() const {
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

void Canvas::forEachElement(const std::function<void(GameObject&, const glm::mat4&)>& fn,
                            bool pressed) const {
  const glm::mat4 root = canvasToWindow();
  for (Transform* child : transform().children()) walk(child->gameObject(), root, pressed, fn);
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
  forEachElement(
      [&](GameObject& o, const glm::mat4& m) {
        for (auto& c : o.components())
          if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->drawUi(list, m, s);
      },
      true);
}

glm::vec2 elementSize(const GameObject& element) {
  if (const auto* r = element.getComponent<RectTransform>()) return r->size;
  if (const auto* i = element.getComponent<Image>(); i && i->sprite)
    return {static_cast<float>(i->sprite->rect.w), static_cast<float>(i->sprite->rect.h)};
  return {100.0f, 100.0f};
}

bool elementContains(const GameObject& element, const glm::mat4& toWindow, glm::vec2 windowPixel) {
  const glm::mat4 inv = glm::inverse(toWindow);
  if (!std::isfinite(inv[0][0])) return false;  // scaled to nothing
  const glm::vec4 local = inv * glm::vec4(windowPixel, 0.0f, 1.0f);
  const glm::vec2 half = glm::abs(elementSize(element)) * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

}  // namespace eng
