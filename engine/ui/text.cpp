#include "engine/ui/text.h"

#include <cmath>

#include "engine/reflect/assets.h"

namespace eng {

void Text::drawUi(DrawList& list, const glm::mat4& toWindow, float canvasScale) {
  if (text.empty()) return;
  if (!font) font = Assets::instance().get<Font>("comic");
  if (!font) return;
  const Look look{
      text,
      std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale))),
      static_cast<int>(std::lround(outline * canvasScale)),
      toColor32(color),
      toColor32(outlineColor),
      alignment,
      font.get()};
  if (!texture_ || !(look == look_)) {
    TextStyle style;
    style.size = look.pixels;
    style.color = look.color;
    style.outline = look.outline;
    style.outlineColor = look.outlineColor;
    style.align = look.align;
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
  const float bottom = -size.y * 0.5f;
  const glm::vec2 local[4] = {{left, bottom},
                              {left + size.x, bottom},
                              {left + size.x, bottom + size.y},
                              {left, bottom + size.y}};
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  glm::vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = glm::vec2(toWindow * glm::vec4(local[i], 0.0f, 1.0f));
  list.addQuad(texture_.get(), px, uv, {255, 255, 255, 255});
}

}  // namespace eng
