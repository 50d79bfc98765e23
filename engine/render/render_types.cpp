#include "engine/render/render_types.h"

#include <string>

#include "engine/core/log.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

namespace {

using nlohmann::json;

// Catalogue values are read defensively: a bad entry logs and loads nothing.
bool number(const json& v) {
  return v.is_number();
}

bool readVec2(const json& e, const char* key, glm::vec2& out) {
  if (!e.contains(key)) return true;
  const json& v = e[key];
  if (!v.is_array() || v.size() != 2 || !number(v[0]) || !number(v[1])) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

std::string fileOf(const json& e) {
  return e.contains("file") && e["file"].is_string() ? e["file"].get<std::string>() : "";
}

std::shared_ptr<Texture> loadTextureEntry(const json& e) {
  std::shared_ptr<Texture> tex;
  if (e.contains("texture") && e["texture"].is_string())
    tex = Assets::instance().get<Texture>(e["texture"].get<std::string>());
  else if (!fileOf(e).empty())
    tex = Texture::load(Assets::instance().path(fileOf(e)));
  if (!tex) return nullptr;
  if (e.value("filter", "") == "point") tex->filterMode = FilterMode::Point;
  if (e.value("wrap", "") == "repeat") tex->wrapMode = WrapMode::Repeat;
  return tex;
}

std::shared_ptr<Sprite> loadSprite(const std::string& name, const json& e) {
  auto tex = loadTextureEntry(e);
  if (!tex) return nullptr;
  auto s = Sprite::fromTexture(tex, e.value("ppu", 100.0f));
  if (e.contains("rect")) {
    const json& r = e["rect"];
    if (!r.is_array() || r.size() != 4) {
      logError("sprite " + name + ": \"rect\" must be [x, y, w, h]");
      return nullptr;
    }
    s->rect = {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
  }
  if (!readVec2(e, "pivot", s->pivot) || s->pixelsPerUnit <= 0.0f) {
    logError("sprite " + name + ": bad \"pivot\" or \"ppu\"");
    return nullptr;
  }
  s->name = name;
  return s;
}

std::shared_ptr<Material> loadMaterial(const std::string& name, const json& e) {
  auto m = std::make_shared<Material>();
  if (e.contains("textures")) {
    if (!e["textures"].is_object()) {
      logError("material " + name + ": \"textures\" must map slots to textures");
      return nullptr;
    }
    for (auto& [slot, ref] : e["textures"].items()) {
      std::string texName = ref.is_string() ? ref.get<std::string>() : "";
      if (texName.rfind("texture:", 0) == 0) texName = texName.substr(8);
      m->setTexture(slot, texName.empty() ? nullptr : Assets::instance().get<Texture>(texName));
    }
  }
  if (e.contains("color")) {
    const json& c = e["color"];
    if (!c.is_array() || c.size() != 4) {
      logError("material " + name + ": \"color\" must be [r, g, b, a]");
      return nullptr;
    }
    m->color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
  }
  return m;
}

std::shared_ptr<Mesh> loadMesh(const std::string& name, const json& e) {
  glm::vec2 size{1.0f};
  if (!readVec2(e, "quad", size)) {
    logError("mesh " + name + ": \"quad\" must be [width, height]");
    return nullptr;
  }
  return Mesh::quad(size.x, size.y);
}

// Catalogue numbers of the wrong type throw inside nlohmann; a bad entry must not.
template <class T, class F>
Assets::Loader<T> guarded(F load) {
  return [load](const std::string& name, const json& e) -> std::shared_ptr<T> {
    try {
      return load(name, e);
    } catch (const json::exception& ex) {
      logError(std::string(AssetKind<T>::name) + " " + name + ": " + ex.what());
      return nullptr;
    }
  };
}

}  // namespace

void registerRenderTypes() {
  registerType<Camera>();
  registerType<MeshFilter>();
  registerType<SpriteRenderer>();
  registerType<MeshRenderer>();
  registerType<LineRenderer>();
}

void registerRenderAssets() {
  Assets& a = Assets::instance();
  a.registerLoader<Texture>(
      guarded<Texture>([](const std::string&, const json& e) { return loadTextureEntry(e); }));
  a.registerLoader<Sprite>(guarded<Sprite>(loadSprite));
  a.registerLoader<Material>(guarded<Material>(loadMaterial));
  a.registerLoader<Mesh>(guarded<Mesh>(loadMesh));
  a.registerLoader<Font>(guarded<Font>([](const std::string&, const json& e) {
    return Font::load(Assets::instance().path(fileOf(e)));
  }));
  a.put<Mesh>("quad", Mesh::quad());
}

}  // namespace eng
