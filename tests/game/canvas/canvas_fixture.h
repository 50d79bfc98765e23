#pragma once
// A canvas in a small world where screen pixels, world units and texture pixels line up
// exactly: a 256 x 256 screen, an orthographic camera of size 128 at z = -10, and the canvas a
// 256 x 256 quad at the origin. Screen point (x, y) hits texture pixel (x, y) of a 256-pixel
// canvas. Input goes through SDL's event queue like a real finger.

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/canvas/canvas_scene.h"
#include "game/canvas/pelsin_masking.h"

namespace salon::test {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Pixels with distinct colours; alpha from `alpha(x, y)`.
template <class Alpha>
Image makeImage(int w, int h, Alpha alpha) {
  Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t k = (static_cast<std::size_t>(y) * w + x) * 4;
      img.rgba[k] = static_cast<std::uint8_t>(x);
      img.rgba[k + 1] = static_cast<std::uint8_t>(y);
      img.rgba[k + 2] = static_cast<std::uint8_t>(x * 3 + y);
      img.rgba[k + 3] = alpha(x, y);
    }
  return img;
}

/// The scene around one canvas, in memory.
class FakeScene : public CanvasScene {
 public:
  std::map<TextureId, Image> textures;
  std::map<std::string, TextureId> slots;
  std::set<std::string> properties{"_MainTex"};
  bool collider = true, mesh = true, line = true, events = true;
  std::set<int> pointersOverUi;
  bool selected = false;
  glm::vec3 linePoints[2]{};
  eng::Color32 lineColor{};
  float lineWidth = 0.0f;
  std::map<const eng::GameObject*, eng::Color32> spriteColors;
  std::vector<PixelRect> uploads;  // to the slot's texture
  int destroyed = 0;

  TextureId add(Image img) {
    textures[next_] = std::move(img);
    return next_++;
  }

  bool hasMeshCollider() const override { return collider; }
  bool hasMesh() const override { return mesh; }
  bool hasLineRenderer() const override { return line; }
  glm::vec2 boundsSize() const override { return {256.0f, 256.0f}; }
  bool materialHasProperty(const std::string& name) const override {
    return properties.count(name) > 0;
  }
  TextureId slotTexture(const std::string& name) const override {
    auto it = slots.find(name);
    return it == slots.end() || !textures.count(it->second) ? 0 : it->second;
  }
  void setSlotTexture(const std::string& name, TextureId texture) override {
    slots[name] = texture;
  }
  TextureId createTexture(int width, int height) override {
    return add(
        {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)});
  }
  void destroyTexture(TextureId texture) override {
    destroyed += static_cast<int>(textures.erase(texture));
  }
  glm::ivec2 textureSize(TextureId texture) const override {
    auto it = textures.find(texture);
    return it == textures.end() ? glm::ivec2(0) : glm::ivec2(it->second.width, it->second.height);
  }
  bool readPixels(TextureId texture, std::vector<std::uint8_t>& out) const override {
    auto it = textures.find(texture);
    if (it == textures.end()) return false;
    out = it->second.rgba;
    return true;
  }
  void upload(TextureId texture, const std::vector<std::uint8_t>& rgba,
              const PixelRect& rect) override {
    Image& img = textures.at(texture);
    EXPECT_EQ(rgba.size(), img.rgba.size());
    for (int y = rect.y0; y < rect.y1; ++y)
      for (int x = rect.x0; x < rect.x1; ++x)
        for (int c = 0; c < 4; ++c) {
          const std::size_t k = (static_cast<std::size_t>(y) * img.width + x) * 4 + c;
          img.rgba[k] = rgba[k];
        }
    if (slotTexture("_MainTex") == texture) uploads.push_back(rect);
  }
  // The canvas quad: 256 x 256 world units centred on the origin, on layer 0.
  bool raycast(const eng::Ray& ray, int layerMask, glm::vec2& uv) override {
    if (!collider || (layerMask & 1) == 0 || ray.direction.z == 0.0f) return false;
    const glm::vec3 p = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    uv = {(p.x + 128.0f) / 256.0f, (p.y + 128.0f) / 256.0f};
    return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f;
  }
  bool hasEventSystem() const override { return events; }
  bool overUi(int pointerId) const override { return pointersOverUi.count(pointerId) > 0; }
  bool uiSelected() const override { return selected; }
  void setLinePoint(int index, glm::vec3 position) override { linePoints[index] = position; }
  void setLineLook(eng::Color32 color, float width) override {
    lineColor = color;
    lineWidth = width;
  }
  void setSpriteColor(eng::GameObject& marker, eng::Color32 color) override {
    spriteColors[&marker] = color;
  }

 private:
  TextureId next_ = 1;
};

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    eng::Screen::setSize(256, 256);
    eng::Input::install(rt);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto& camObject = rt.createObject("Main Camera");
    camObject.transform().localPosition = {0.0f, 0.0f, -10.0f};
    camObject.addComponent<eng::Camera>().orthographicSize = 128.0f;
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  /// A canvas configured by `configure` before it is created. With `image` its material
  /// shows that image, otherwise the slot is empty (a blank canvas).
  template <class Configure>
  PelsinMasking& makeCanvas(const Image* image, Configure configure) {
    auto owned = std::make_unique<FakeScene>();
    scene = owned.get();
    if (image) scene->slots["_MainTex"] = scene->add(*image);
    eng::Runtime::BuildScope build(rt);
    auto& object = rt.createObject("canvas");
    auto& canvas = object.addComponent<PelsinMasking>();
    canvas.setScene(std::move(owned));
    configure(canvas);
    return canvas;
  }
  PelsinMasking& makeCanvas(const Image* image = nullptr) {
    return makeCanvas(image, [](PelsinMasking&) {});
  }

  void frame(float dt = 1.0f / 60.0f) { rt.frame(dt); }

  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  /// Mouse at screen point (x, y), origin bottom-left.
  static void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = 256 - y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = 256 - y;
    }
    push(e);
  }
  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 256.0f;
    e.tfinger.y = 1.0f - y / 256.0f;
    push(e);
  }

  eng::Runtime rt;
  FakeScene* scene = nullptr;
};

}  // namespace salon::test
