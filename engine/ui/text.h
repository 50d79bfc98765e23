#pragma once
// A UI text label: SDL_ttf through the render module's Font, rasterised at the screen's pixel
// size whenever its look changes. Without a font it uses the catalogue's "font:comic".
// With `wrap` the lines break at the element's width and the text shows inside the element from
// its top, `scroll` reference units further down (a ScrollText lets the finger move it).

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/ui/canvas.h"

namespace eng {

class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 60;     // reference units
  float outline = 0.0f;  // reference units around each glyph; 0: none
  Color outlineColor{0.24f, 0.12f, 0.24f, 1.0f};
  TextAlign alignment = TextAlign::Center;  // within the element; lines are centred vertically
  bool wrap = false;
  float scroll = 0.0f;  // reference units from the top, kept within 0..maxScroll()

  /// How far the wrapped text can scroll, as of its last drawing.
  float maxScroll() const { return maxScroll_; }

  Text() { raycastTarget = false; }
  void drawUi(DrawList& list, const glm::mat4& toWindow, float canvasScale,
              const Color& tint) override;

 private:
  struct Look {
    std::string text;
    int pixels = 0;
    int outline = 0;
    Color32 color, outlineColor;
    TextAlign align = TextAlign::Center;
    int wrapWidth = 0;
    const Font* font = nullptr;
    bool operator==(const Look&) const = default;
  };
  Look look_;
  std::shared_ptr<Texture> texture_;
  float maxScroll_ = 0.0f;
};

/// Scrolls the Text on its object while a finger that went down on it moves up or down, and
/// shows that it scrolls: `thumb` slides down its parent element (the track) from top to bottom
/// as the text scrolls from its first line to its last, and `fadeTop` and `fadeBottom` show
/// while lines are cut off at that edge. The track (the thumb's parent) and both fades hide
/// while all of the text fits. Each of the three may be left empty.
class ScrollText : public Component {
 public:
  GameObject* thumb = nullptr;
  GameObject* fadeTop = nullptr;
  GameObject* fadeBottom = nullptr;

  void update() override;

 private:
  void drag(Text& label);
  void showPosition(const Text& label);

  bool dragging_ = false;
  float lastY_ = 0.0f;
};

}  // namespace eng
