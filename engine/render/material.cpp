/*
 * Stores textures by slot name; lookups go through find, so asking for a missing slot does not
 * create it.
 */
#include "engine/render/material.h"

namespace eng {

Material::Material() {
  slots_["_MainTex"] = nullptr;
}

std::shared_ptr<Texture> Material::getTexture(const std::string& slot) const {
  auto it = slots_.find(slot);
  return it == slots_.end() ? nullptr : it->second;
}

void Material::setTexture(const std::string& slot, std::shared_ptr<Texture> texture) {
  slots_[slot] = std::move(texture);
}

}  // namespace eng
