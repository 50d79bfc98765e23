#pragma once
// Draws the MeshFilter's mesh on the same object with a material's "_MainTex" and colour.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  /// The material as the scene gave it, possibly shared with other renderers.
  std::shared_ptr<Material> sharedMaterial;

  /// This renderer's own material: on first use a copy of the shared one (or a new one) that
  /// then replaces it, so changing it changes no other renderer.
  Material& material();
  /// Swaps the material; the next material() call copies the new one.
  void setMaterial(std::shared_ptr<Material> m) { sharedMaterial = std::move(m); }

  Bounds bounds() const override;
  void draw(DrawList& list) override;

 private:
  std::shared_ptr<Material> own_;
};

}  // namespace eng
