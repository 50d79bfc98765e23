/*
 * Transforms the mesh of the object's MeshFilter to world space on the CPU, for bounds and for
 * drawing. Drawing then projects the vertices and queues them with the tint and main texture of
 * sharedMaterial, which material() may first replace with a private copy.
 */
#include "engine/render/mesh_renderer.h"

#include <vector>

#include "engine/core/transform.h"
#include "engine/render/mesh.h"

namespace eng {

Material& MeshRenderer::material() {
  // A material swapped in since the last call differs from own_ and is copied afresh; otherwise
  // earlier changes are kept.
  if (!own_ || sharedMaterial != own_) {
    // The copy has its own slots and colour but still points to the same textures.
    own_ =
        sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    sharedMaterial = own_;
  }
  return *own_;
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = getComponent<MeshFilter>();
  if (!filter || !filter->mesh || filter->mesh->vertices.empty())
    return {transform().position(), glm::vec3(0.0f)};
  const glm::mat4 m = transform().worldMatrix();
  std::vector<glm::vec3> world;
  world.reserve(filter->mesh->vertices.size());
  for (const glm::vec3& v : filter->mesh->vertices) world.emplace_back(m * glm::vec4(v, 1.0f));
  return Bounds::around(world.data(), static_cast<int>(world.size()));
}

void MeshRenderer::draw(DrawList& list) {
  const MeshFilter* filter = getComponent<MeshFilter>();
  if (!filter || !filter->mesh || !sharedMaterial) return;
  const Mesh& mesh = *filter->mesh;
  const glm::mat4 m = transform().worldMatrix();
  const Color32 tint = toColor32(sharedMaterial->color);
  std::vector<DrawVertex> verts;
  verts.reserve(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    // Vertices beyond the end of the uv list take (0, 0).
    const glm::vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f);
    verts.push_back({list.project(glm::vec3(m * glm::vec4(mesh.vertices[i], 1.0f))), tint, uv});
  }
  // Indices past the vertices would read outside the buffer in the backend.
  for (std::uint32_t i : mesh.indices)
    if (i >= verts.size()) return;
  static const std::vector<std::uint32_t> kQuad{0, 1, 2, 0, 2, 3};
  // Four vertices alone are not enough: the corners must also be listed in order around the quad.
  if (verts.size() == 4 && mesh.indices == kQuad) {  // lets the backend draw it as a rectangle
    const glm::vec2 corners[4] = {verts[0].position, verts[1].position, verts[2].position,
                                  verts[3].position};
    const glm::vec2 uvs[4] = {verts[0].uv, verts[1].uv, verts[2].uv, verts[3].uv};
    list.addQuad(sharedMaterial->mainTexture().get(), corners, uvs, tint);
    return;
  }
  // The count is rounded down to whole triangles, so 8 indices send 6.
  list.add(sharedMaterial->mainTexture().get(), verts.data(),
           static_cast<std::uint32_t>(verts.size()), mesh.indices.data(),
           static_cast<std::uint32_t>(mesh.indices.size() / 3 * 3));
}

}  // namespace eng
