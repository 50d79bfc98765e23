/*
 * Builds a rectangle mesh from four corners and two triangles.
 */
#include "engine/render/mesh.h"

namespace eng {

std::shared_ptr<Mesh> Mesh::quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  const float hw = width * 0.5f, hh = height * 0.5f;
  m->vertices = {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // MeshRenderer::draw takes its rectangle path only for this exact index order.
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

}  // namespace eng
