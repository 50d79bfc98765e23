/*
 * Turns JSON entries of the asset catalogue into textures, sprites, materials, meshes and fonts,
 * and lists the component fields that reflection knows. A loader wraps its entry in an
 * EntryReader, which keeps the first problem and from then on treats keys as absent, so a loader
 * can read on without checking after each one. It asks ok() before it opens a file or hands out
 * its result, and a problem in the entry ends as null with the reason in `why`. Sprite entries go
 * through the texture loader too, so they take the same source, filter and wrap keys.
 */
#include "engine/render/render_types.h"

#include <string>

#include "engine/core/json_read.h"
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

// Reads the keys of one catalogue entry through the checked JSON path; the first problem is kept
// for the catalogue's one line, and the entry then loads nothing.
class EntryReader {
 public:
  // Keeps a reference, so the entry must outlive the reader. An entry that is not an object fails
  // here, which makes has() false for every key and keeps the loaders from indexing it.
  explicit EntryReader(const json& e) : e_(e) {
    if (!e.is_object()) error_ = "expected an entry {...}, got " + describeJson(e);
  }

  bool has(const char* key) const { return error_.empty() && e_.contains(key); }

  // A missing key gives the fallback and is no problem; a value that does not read as T gives the
  // fallback too, but the entry then fails.
  template <class T>
  T get(const char* key, T fallback) {
    if (!has(key)) return fallback;
    std::string why;
    std::optional<T> v = readJson<T>(e_[key], why);
    if (!v) fail(key, why);
    return v.value_or(fallback);
  }

  /// [n numbers] into out[0..n-1]; false (and the entry fails) when the value is not that.
  template <class T>
  bool numbers(const char* key, T* out, size_t n) {
    // Callers ask has() first: indexing a const json by a missing key is undefined. Numbers ahead
    // of a bad one have already been written to `out`.
    const json& v = e_[key];
    if (!v.is_array() || v.size() != n)
      return fail(key, "expected a list of " + std::to_string(n) + " numbers");
    std::string why;
    for (size_t i = 0; i < n; ++i) {
      std::optional<T> number = readJson<T>(v[i], why);
      if (!number) return fail(key, why);
      out[i] = *number;
    }
    return true;
  }

  bool fail(const char* key, const std::string& why) {
    if (error_.empty()) error_ = "\"" + std::string(key) + "\": " + why;
    return false;
  }

  /// True when there was no problem; else the first one goes to `why`.
  bool ok(std::string& why) const {
    why = error_;
    return error_.empty();
  }

 private:
  const json& e_;
  std::string error_;
};

std::shared_ptr<Texture> loadTextureEntry(EntryReader& r, std::string& why) {
  const std::string texture = r.get<std::string>("texture", "");
  const std::string file = r.get<std::string>("file", "");
  const std::string filter = r.get<std::string>("filter", "");
  const std::string wrap = r.get<std::string>("wrap", "");
  // Problems the caller recorded earlier stop here as well, before any picture is opened. On
  // success this empties `why`, so only a failure below fills it.
  if (!r.ok(why)) return nullptr;
  std::shared_ptr<Texture> tex;
  if (!texture.empty())
    tex = Assets::instance().get<Texture>(texture);  // reports its own failure
  else if (!file.empty())
    tex = Texture::load(Assets::instance().path(file), &why);
  else
    why = "the entry names no \"file\" and no \"texture\"";
  if (!tex) return nullptr;
  // Any other value, or none, leaves the mode the texture already has.
  if (filter == "point") tex->filterMode = FilterMode::Point;
  if (wrap == "repeat") tex->wrapMode = WrapMode::Repeat;
  return tex;
}

std::shared_ptr<Sprite> loadSprite(const std::string& name, const json& e, std::string& why) {
  EntryReader r(e);
  const float ppu = r.get<float>("ppu", 100.0f);
  glm::vec2 pivot{0.5f};
  if (r.has("pivot")) r.numbers("pivot", &pivot.x, 2);
  int rect[4] = {0, 0, 0, 0};
  const bool hasRect = r.has("rect") && r.numbers("rect", rect, 4);
  // Written as a negation so that NaN fails too. The failure is only recorded here;
  // loadTextureEntry's ok() turns it into null.
  if (!(ppu > 0.0f)) r.fail("ppu", "expected a number above 0");
  auto tex = loadTextureEntry(r, why);
  if (!tex) return nullptr;
  auto s = Sprite::fromTexture(tex, ppu);
  if (r.has("pivot")) s->pivot = pivot;
  if (hasRect) {
    // Start and length must not be negative and the end must stay within the size: on a texture 64
    // wide, x 10 with width 60 ends at 70 and is refused, while width 54 just fits.
    const auto inside = [](int at, int length, int size) {
      return at >= 0 && length >= 0 && static_cast<long>(at) + length <= size;
    };
    if (!inside(rect[0], rect[2], tex->width()) || !inside(rect[1], rect[3], tex->height())) {
      why = "\"rect\" lies outside its texture";
      return nullptr;
    }
    s->rect = {rect[0], rect[1], rect[2], rect[3]};
  }
  s->name = name;
  return s;
}

std::shared_ptr<Material> loadMaterial(const std::string& name, const json& e, std::string& why) {
  EntryReader r(e);
  auto m = std::make_shared<Material>();
  m->name = name;
  if (r.has("textures") && !e["textures"].is_object())
    r.fail("textures", "expected {\"slot\": \"texture:name\"}");
  // Asked again because the failure above makes has() false, which skips the loop for a value that
  // is not an object.
  if (r.has("textures")) {
    for (auto& item : e["textures"].items()) {
      std::string texName = item.value().is_string() ? item.value().get<std::string>() : "";
      // "texture:wood" and "wood" both look up "wood". A value that is not a string, or is empty,
      // sets its slot to null.
      if (texName.rfind("texture:", 0) == 0) texName = texName.substr(8);
      m->setTexture(item.key(),
                    texName.empty() ? nullptr : Assets::instance().get<Texture>(texName));
    }
  }
  if (r.has("color")) r.numbers("color", &m->color.x, 4);
  return r.ok(why) ? m : nullptr;
}

std::shared_ptr<Mesh> loadMesh(const std::string&, const json& e, std::string& why) {
  EntryReader r(e);
  glm::vec2 size{1.0f};
  if (r.has("quad")) r.numbers("quad", &size.x, 2);
  return r.ok(why) ? Mesh::quad(size.x, size.y) : nullptr;
}

}  // namespace

// The fields reflection sees, type by type. SpriteRenderer's sorting fields come from its base
// Renderer, yet its own list has to name them.
ENG_REFLECT(Camera, ENG_FIELD(orthographicSize), ENG_FIELD(backgroundColor), ENG_FIELD(isMain))

ENG_REFLECT(LineRenderer, ENG_FIELD(positions), ENG_FIELD(startColor), ENG_FIELD(endColor),
            ENG_FIELD(startWidth), ENG_FIELD(endWidth), ENG_FIELD(sortingLayerName),
            ENG_FIELD(sortingOrder))

ENG_REFLECT(MeshFilter, ENG_FIELD(mesh))

ENG_REFLECT(MeshRenderer, ENG_FIELD(sharedMaterial), ENG_FIELD(sortingLayerName),
            ENG_FIELD(sortingOrder))

ENG_REFLECT(SpriteRenderer, ENG_FIELD(sprite), ENG_FIELD(color), ENG_FIELD(flipX), ENG_FIELD(flipY),
            ENG_FIELD(sortingLayerName), ENG_FIELD(sortingOrder))

void registerRenderTypes() {
  registerType<Camera>();
  registerType<MeshFilter>();
  registerType<SpriteRenderer>();
  registerType<MeshRenderer>();
  registerType<LineRenderer>();
}

void registerRenderAssets() {
  Assets& a = Assets::instance();
  // Wrapped in a lambda because loadTextureEntry takes a reader, not the JSON, so that loadSprite
  // can pass its own with the problems found so far.
  a.registerLoader<Texture>([](const std::string&, const json& e, std::string& why) {
    EntryReader r(e);
    return loadTextureEntry(r, why);
  });
  a.registerLoader<Sprite>(loadSprite);
  a.registerLoader<Material>(loadMaterial);
  a.registerLoader<Mesh>(loadMesh);
  a.registerLoader<Font>(
      [](const std::string&, const json& e, std::string& why) -> std::shared_ptr<Font> {
        EntryReader r(e);
        const std::string file = r.get<std::string>("file", "");
        if (!r.ok(why)) return nullptr;
        if (file.empty()) why = "the entry names no \"file\"";
        return file.empty() ? nullptr : Font::load(Assets::instance().path(file), &why);
      });
  a.put<Mesh>("quad", Mesh::quad());
}

}  // namespace eng
