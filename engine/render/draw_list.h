#pragma once
// What renderers hand to the backend: textured triangles in window pixels (origin at the
// top-left corner, y down), batched by texture. Nothing here includes SDL, so any module can
// draw "with the sprites".

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/color.h"

namespace eng {

class Texture;

/// Laid out like SDL_Vertex, so the backend passes the buffer unchanged.
struct DrawVertex {
  glm::vec2 position;  // window pixels
  Color32 color;       // multiplies the texel
  glm::vec2 uv;        // 0..1; v = 0 is texture row 0
};

/// How triangles are drawn. Renderers leave it alone; the frame plan (draw_plan.h) sets it
/// where it gives the same pixels for less work.
struct DrawStyle {
  bool opaque = false;         // no blending: every texel drawn is fully opaque
  bool nearest = false;        // point sampling: texels sit one to one on whole pixels
  bool nearestHalved = false;  // the same, drawn from the texture's half-size copy
  friend bool operator==(const DrawStyle&, const DrawStyle&) = default;
};

class DrawList {
 public:
  /// Consecutive triangles with the same texture (or none) and style form one batch. A batch of
  /// quads holds only addQuad output: 4 vertices and 6 indices (0 1 2, 0 2 3) per quad.
  struct Batch {
    Texture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool quads = false;
    DrawStyle style;
  };

  /// World to window pixels for this frame (the main camera's view and the screen size).
  glm::mat4 worldToWindow{1.0f};

  /// Adds triangles; `indices` index into `vertices`. A null texture draws flat colour.
  void add(Texture* texture, const DrawVertex* vertices, std::uint32_t vertexCount,
           const std::uint32_t* indices, std::uint32_t indexCount);
  /// Two triangles over corners in order bottom-left, bottom-right, top-right, top-left.
  void addQuad(Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], Color32 color,
               DrawStyle style = {});

  /// World point to window pixels with worldToWindow.
  glm::vec2 project(glm::vec3 world) const;

  void clear();
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;

  void append(Texture* texture, const DrawVertex* vertices, std::uint32_t vertexCount,
              const std::uint32_t* indices, std::uint32_t indexCount, bool quad, DrawStyle style);
};

/// Pixels of a `width` x `height` screen that a triangle covers (its area inside the screen).
double coveredPixels(glm::vec2 a, glm::vec2 b, glm::vec2 c, int width, int height);

/// A 0..1 colour to bytes, rounded and clamped.
Color32 toColor32(const Color& c);

}  // namespace eng
