#pragma once
// A UI image: a sprite (or flat colour without one) stretched over its element, cut from the
// right by the fill amount.

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"

namespace eng {

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  /// 0..1 of the width shown, from the left edge (a progress bar).
  float fillAmount = 1.0f;

  void drawUi(DrawList& list, const glm::mat4& toWindow, float canvasScale,
              const Color& tint) override;
};

}  // namespace eng
