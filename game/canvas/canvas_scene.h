#pragma once
// What the paint-mask canvas needs from the scene around it, beyond engine/core, the camera and
// engine/input: its material and textures, the mesh ray cast, the UI event system and the
// renderers of the line preview. One object of this kind serves one canvas; the canvas calls it
// on the frame-loop thread only.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/camera.h"
#include "game/canvas/mask_raster.h"

namespace eng {
class GameObject;
}

namespace salon {

/// A texture of the scene; 0 is none.
using TextureId = int;

class CanvasScene {
 public:
  virtual ~CanvasScene() = default;

  // ---- The canvas's own object --------------------------------------------------------
  virtual bool hasMeshCollider() const = 0;
  /// A mesh filter holding a mesh.
  virtual bool hasMesh() const = 0;
  virtual bool hasLineRenderer() const = 0;
  /// Width and height of the renderer's world bounds.
  virtual glm::vec2 boundsSize() const = 0;

  // ---- The renderer's material --------------------------------------------------------
  virtual bool materialHasProperty(const std::string& name) const = 0;
  virtual TextureId slotTexture(const std::string& name) const = 0;
  virtual void setSlotTexture(const std::string& name, TextureId texture) = 0;

  // ---- Textures: 4 bytes R, G, B, A per pixel, row 0 at v = 0 ---------------------------
  /// A new texture with point filtering and clamped addressing.
  virtual TextureId createTexture(int width, int height) = 0;
  virtual void destroyTexture(TextureId texture) = 0;
  /// (0, 0) for none.
  virtual glm::ivec2 textureSize(TextureId texture) const = 0;
  /// All pixels; false (and `out` untouched) when the texture is none.
  virtual bool readPixels(TextureId texture, std::vector<std::uint8_t>& out) const = 0;
  /// Copies `rect` of `rgba`, a whole buffer of the texture's size, into the texture.
  virtual void upload(TextureId texture, const std::vector<std::uint8_t>& rgba,
                      const PixelRect& rect) = 0;

  // ---- Pointer ray and UI -----------------------------------------------------------------
  /// Nearest mesh collider hit on `layerMask` along `ray`, unlimited distance; its texture
  /// coordinate (u, v each 0..1) goes to `textureCoord`.
  virtual bool raycast(const eng::Ray& ray, int layerMask, glm::vec2& textureCoord) = 0;
  virtual bool hasEventSystem() const = 0;
  /// Whether the pointer (-1) or finger `pointerId` is over a control.
  virtual bool overUi(int pointerId) const = 0;
  virtual bool uiSelected() const = 0;

  // ---- Line preview -------------------------------------------------------------------
  virtual void setLinePoint(int index, glm::vec3 position) = 0;
  virtual void setLineLook(eng::Color32 color, float width) = 0;
  virtual void setSpriteColor(eng::GameObject& marker, eng::Color32 color) = 0;
};

}  // namespace salon
