/*
 * Draws a string as a textured quad and lets a drag scroll it when it is taller than its element.
 * Text has the font render the string at window-pixel size and keeps that texture until something
 * it depends on changes. The scroll range is measured while drawing wrapped text, so ScrollText,
 * which moves the offset and places the thumb and fades, works with the range of the latest draw.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/reflect/assets.h"

namespace eng {

void Text::drawUi(DrawList& list, const glm::mat4& toWindow, float canvasScale, const Color& tint) {
  if (text.empty()) return;
  if (!font) font = Assets::instance().get<Font>("comic");
  if (!font) return;
  // Everything the rendered texture depends on, with sizes in window pixels, so a change of canvas
  // scale that alters them renders again. The tint is left out and applied to the quad instead, so
  // dimming a button costs no new texture.
  const Look look{
      text,
      std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale))),
      static_cast<int>(std::lround(outline * canvasScale)),
      toColor32(color),
      toColor32(outlineColor),
      alignment,
      wrap ? std::max(1, static_cast<int>(elementSize(gameObject()).x * canvasScale)) : 0,
      font.get()};
  if (!texture_ || !(look == look_)) {
    TextStyle style;
    style.size = look.pixels;
    style.color = look.color;
    style.outline = look.outline;
    style.outlineColor = look.outlineColor;
    style.align = look.align;
    style.wrapWidth = look.wrapWidth;
    texture_ = font->render(text, style);
    look_ = look;
  }
  if (!texture_ || canvasScale <= 0.0f) return;
  // The texture is drawn at one texel per window pixel, placed in the element by alignment.
  const glm::vec2 size =
      glm::vec2(static_cast<float>(texture_->width()), static_cast<float>(texture_->height())) /
      canvasScale;
  const glm::vec2 half = elementSize(gameObject()) * 0.5f;
  float left = -size.x * 0.5f;
  if (alignment == TextAlign::Left) left = -half.x;
  if (alignment == TextAlign::Right) left = half.x - size.x;
  float bottom = -size.y * 0.5f;
  float height = size.y;
  glm::vec2 v{0.0f, 1.0f};  // texture rows shown, bottom and top
  if (wrap) {
    // A text 600 high in an element 400 high gives maxScroll_ 200; at scroll 200, v runs from 0 to
    // 0.67, the last lines. Clamping here also pulls scroll back when the text gets shorter.
    height = std::min(size.y, half.y * 2.0f);
    maxScroll_ = size.y - height;
    scroll = std::clamp(scroll, 0.0f, maxScroll_);
    bottom = half.y - height;
    v = {1.0f - (scroll + height) / size.y, 1.0f - scroll / size.y};
  }
  const glm::vec2 local[4] = {{left, bottom},
                              {left + size.x, bottom},
                              {left + size.x, bottom + height},
                              {left, bottom + height}};
  const glm::vec2 uv[4] = {{0, v.x}, {1, v.x}, {1, v.y}, {0, v.y}};
  glm::vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = glm::vec2(toWindow * glm::vec4(local[i], 0.0f, 1.0f));
  list.addQuad(texture_.get(), px, uv, toColor32(tint));
}

void ScrollText::update() {
  Text* label = getComponent<Text>();
  if (!label) return;
  drag(*label);
  showPosition(*label);
}

void ScrollText::drag(Text& label) {
  if (!eng::Input::pointerHeld()) {
    dragging_ = false;
    return;
  }
  const glm::vec2 p = eng::Input::pointerPosition();
  Canvas* canvas = nullptr;
  for (Transform* t = &transform(); t && !canvas; t = t->parent())
    canvas = t->gameObject().getComponent<Canvas>();
  if (!canvas) return;
  if (eng::Input::pointerWentDown()) {
    const glm::vec2 window{p.x, static_cast<float>(Screen::height()) - p.y};
    // A drag counts only if it began with this label as the canvas's topmost target.
    dragging_ = canvas->raycast(window) == &label;
  } else if (dragging_ && canvas->scaleFactor() > 0.0f) {
    // Moving the finger up brings the lines below into view.
    label.scroll =
        std::clamp(label.scroll + (p.y - lastY_) / canvas->scaleFactor(), 0.0f, label.maxScroll());
  }
  lastY_ = p.y;
}

void ScrollText::showPosition(const Text& label) {
  const float range = label.maxScroll();
  const bool scrolls = range > 0.5f;  // less than a pixel is not worth a bar
  if (fadeTop) fadeTop->SetActive(scrolls && label.scroll > 0.5f);
  if (fadeBottom) fadeBottom->SetActive(scrolls && label.scroll < range - 0.5f);
  if (!thumb) return;
  Transform* track = thumb->transform().parent();
  if (track) track->gameObject().SetActive(scrolls);
  // Leaves before the division below when the range may be zero.
  if (!scrolls || !track) return;
  // With a track of 400 and a thumb of 100, the thumb's centre runs from 150 at the top to -150 at
  // the end.
  const float travel = std::max(0.0f, elementSize(track->gameObject()).y - elementSize(*thumb).y);
  thumb->transform().localPosition.y =
      travel * (0.5f - std::clamp(label.scroll / range, 0.0f, 1.0f));
}

}  // namespace eng
