#pragma once
// A material: named texture slots ("_MainTex") and a colour. Catalogue entry:
// {"textures": {"_MainTex": "texture:face_mask"}, "color": [1, 1, 1, 1]}; a slot given as null
// exists but holds no texture.

#include <map>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/reflect/asset_kind.h"
#include "engine/render/texture.h"

namespace eng {

class Material {
 public:
  /// A material with an empty "_MainTex" slot.
  Material();

  /// The catalogue name ("makeup/lips_red"); empty for materials made at run time.
  std::string name;
  Color color{1.0f};

  /// The slot exists (it may hold no texture).
  bool hasTexture(const std::string& slot) const { return slots_.count(slot) > 0; }
  /// The texture in a slot; none when the slot is empty or missing.
  std::shared_ptr<Texture> getTexture(const std::string& slot) const;
  /// Fills a slot, adding it when missing.
  void setTexture(const std::string& slot, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
  const std::map<std::string, std::shared_ptr<Texture>>& slots() const { return slots_; }

 private:
  std::map<std::string, std::shared_ptr<Texture>> slots_;
};

template <>
struct AssetKind<Material> {
  static constexpr const char* name = "material";
};

}  // namespace eng
