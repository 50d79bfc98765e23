#pragma once
// A canvas in a small world where screen pixels, world units and texture pixels line up
// exactly: a 256 x 256 screen, an orthographic camera of size 128 at z = -10, and the canvas a
// 256 x 256 quad at the origin. Screen point (x, y) hits texture pixel (x, y) of a 256-pixel
// canvas. Input goes through SDL's event queue like a real finger.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/canvas/pelsin_masking.h"

using namespace salon;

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

inline std::shared_ptr<eng::Texture> textureOf(const Image& img) {
  auto t = std::make_shared<eng::Texture>(img.width, img.height);
  t->loadRaw(img.rgba);
  return t;
}

/// Exact ray hits: the canvas is a 256 x 256 quad at the origin, on layer 0.
class ExactRaycaster : public CanvasRaycaster {
 public:
  bool hits = true;  // false: the pointer is off the canvas

  bool raycast(const eng::Ray& ray, std::uint32_t layerMask, eng::RaycastHit& hit) override {
    if (!hits || (layerMask & 1u) == 0 || ray.direction.z == 0.0f) return false;
    const glm::vec3 p = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    const glm::vec2 uv{(p.x + 128.0f) / 256.0f, (p.y + 128.0f) / 256.0f};
    if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) return false;
    hit.textureCoord = uv;
    return true;
  }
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
    events = &rt.createObject("EventSystem").addComponent<eng::EventSystem>();
  }

  /// A UI image over the whole screen: every pointer and finger is over UI.
  void coverWithUi() {
    auto& ui = rt.createObject("UI");
    ui.addComponent<eng::Canvas>();
    auto& panel = rt.createObject("panel", &ui.transform());
    panel.addComponent<eng::RectTransform>().size = {4000.0f, 4000.0f};
    panel.addComponent<eng::Image>();
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  /// A canvas on a quad with a mesh collider and a line renderer, configured by `configure`
  /// before it is created. With `image` its material shows that image, otherwise the slot is
  /// empty (a blank canvas).
  template <class Configure>
  PelsinMasking& makeCanvas(const Image* image, Configure configure, bool complete = true) {
    auto owned = std::make_unique<ExactRaycaster>();
    ray = owned.get();
    eng::Runtime::BuildScope build(rt);
    auto& object = rt.createObject("canvas");
    if (complete) object.addComponent<eng::MeshFilter>().mesh = eng::Mesh::quad(256.0f, 256.0f);
    renderer = &object.addComponent<eng::MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<eng::Material>();
    if (image) renderer->sharedMaterial->setTexture("_MainTex", textureOf(*image));
    if (complete) object.addComponent<eng::MeshCollider>();
    line = &object.addComponent<eng::LineRenderer>();
    auto& canvas = object.addComponent<PelsinMasking>();
    canvas.setRaycaster(std::move(owned));
    configure(canvas);
    return canvas;
  }
  PelsinMasking& makeCanvas(const Image* image = nullptr) {
    return makeCanvas(image, [](PelsinMasking&) {});
  }
  std::shared_ptr<eng::Texture> slotTexture() {
    return renderer->material().getTexture("_MainTex");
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
  ExactRaycaster* ray = nullptr;
  eng::EventSystem* events = nullptr;
  eng::MeshRenderer* renderer = nullptr;
  eng::LineRenderer* line = nullptr;
};

}  // namespace salon::test
