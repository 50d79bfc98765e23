#pragma once
// The render module's part of the explicit type and asset lists.

namespace eng {

/// Camera, MeshFilter, SpriteRenderer, MeshRenderer, LineRenderer for scene files.
void registerRenderTypes();
/// Catalogue loaders for "texture", "sprite", "material", "font" and "mesh", and the built-in
/// "mesh:quad". Call again after Assets::reset().
void registerRenderAssets();

}  // namespace eng
