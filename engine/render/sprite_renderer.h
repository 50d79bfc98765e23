#pragma once
// Draws a sprite as a quad around its pivot, with the object's full world matrix.

#include <memory>

#include "engine/core/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  /// Multiplies the sprite's texels; alpha fades it.
  Color color{1.0f};
  bool flipX = false;
  bool flipY = false;

  Bounds bounds() const override;
  void draw(DrawList& list) override;

 private:
  /// World corners of the quad; false without a sprite.
  bool worldCorners(glm::vec3 out[4]) const;
};

}  // namespace eng
