#pragma once
// A small makeup table built in code: three face areas (quads with a mesh collider, a paint
// canvas and its watcher, each on its own ray cast layer), three brushes, the two panels with
// one palette per tool, the back button, the button that leads on and four figures. The screen
// is 540 x 960 on a camera of half height 5: 96 pixels per world unit, world (0, 0) at the
// centre. Pointer input goes through SDL's event queue like a real finger.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/canvas/pelsin_masking.h"
#include "game/state/game_manager.h"
#include "game/stations/makeup/make_up_scene2.h"
#include "game/stations/makeup/makeup_types.h"
#include "game/stations/makeup/masking_color_completed.h"
#include "game/support/sound_manager.h"
#include "game/tools/tool_drag.h"
#include "tests/engine/input/input_fixture.h"

using namespace salon;

namespace makeup_test {

using eng::GameObject;

// Exact in binary, so that half a second is eight whole frames.
constexpr float kFrame = 1.0f / 16.0f;
// 960 pixels over a view 2 * 5 = 10 units high gives 96; it has to change together with the screen
// height or the camera's orthographicSize.
constexpr float kPixelsPerUnit = 96.0f;

// The values are array indices and also the numbers passed to Grid1Calling(), so their order must
// match the order in which build() creates the areas, brushes and palettes.
enum Tool { Blush, Lipstick, Lashes };

// Handles to one area's object and components. The runtime owns them, so they dangle once the
// object is destroyed.
struct Area {
  GameObject* object = nullptr;
  salon::PelsinMasking* canvas = nullptr;
  MaskingColorCompleted* watcher = nullptr;
  eng::MeshCollider* collider = nullptr;
  eng::MeshRenderer* renderer = nullptr;
  glm::vec2 centre{0.0f};  // world
};

/// A colour: a 16 x 8 image of one colour, opaque except for its left quarter.
inline std::shared_ptr<eng::Material> colourMaterial(eng::Color32 c, int width = 16,
                                                     int height = 8) {
  // With the default 16 x 8 size, columns 0 to 3 get alpha 0, which makes 32 of the 128 pixels
  // transparent. A width below 4 would leave no transparent column, because width / 4 is then 0.
  auto image = std::make_shared<eng::Texture>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image->setPixel(x, y, {c.r, c.g, c.b, static_cast<std::uint8_t>(x < width / 4 ? 0 : 255)});
  auto m = std::make_shared<eng::Material>();
  m->setTexture("_MainTex", image);
  return m;
}

class MakeupTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    GameManager::Instance() = GameManager{};
    GameManager::Instance().characterCounter = 2;
    build();
  }

  void build() {
    eng::Runtime::BuildScope scope(rt);
    GameObject& cam = rt.createObject("Main Camera");
    cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
    cam.addComponent<eng::Camera>().orthographicSize = 5.0f;
    events = &rt.createObject("EventSystem").addComponent<eng::EventSystem>();
    GameObject& sound = rt.createObject("SoundManager");
    sounds = &sound.addComponent<SoundManager>();
    sounds->SingleSound.resize(2);

    stage = &rt.createObject("MakeUpScene2").addComponent<MakeUpScene2>();
    const std::array<glm::vec2, 3> at = {glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 2.0f),
                                         glm::vec2(0.0f, -2.0f)};
    const std::array<const char*, 3> names = {"BlushOnFace", "LipstickOnlips", "eyelashesEyes"};
    for (int t = 0; t < 3; ++t) {
      areas[t] = makeArea(names[t], at[t], 8 + t);
      brushes[t] = &makeBrush(t);
      for (int c = 0; c < 3; ++c) colours[t].push_back(colourMaterial(colourOf(t, c)));
    }
    stage->BlushOnFace = areas[Blush].object;
    stage->LipstickOnlips = areas[Lipstick].object;
    stage->eyelashesEyes = areas[Lashes].object;
    stage->BlushOnBrush = brushes[Blush];
    stage->LipstickBrush = brushes[Lipstick];
    stage->eyelashesBrush = brushes[Lashes];
    stage->BlushOnCollection = colours[Blush];
    stage->LipsTickCollection = colours[Lipstick];
    stage->eyelashesCollection = colours[Lashes];

    GameObject& ui = rt.createObject("Canvas");
    ui.addComponent<eng::Canvas>();
    toolPanel = &rt.createObject("ToolPanel", &ui.transform());
    toolPanel->transform().localPosition = {0.0f, MakeUpScene2::kToolPanelShown, 0.0f};
    colourPanel = &rt.createObject("ColourPanel", &ui.transform());
    colourPanel->transform().localPosition = {0.0f, MakeUpScene2::kColourPanelHidden, 0.0f};
    for (int t = 0; t < 3; ++t) {
      GameObject& palette = rt.createObject("Palette", &colourPanel->transform());
      palette.SetActive(false);
      for (int c = 0; c < 3; ++c) swatches[t][c] = &makeSwatch(palette, c);
    }
    stage->Grid1 = toolPanel;
    stage->Grid2 = colourPanel;
    GameObject& back = rt.createObject("Gridbtn", &ui.transform());
    back.addComponent<eng::Image>();
    stage->Gridbtn = &back.addComponent<eng::Button>();
    back.SetActive(false);
    stage->FinalBTn = &rt.createObject("Next", &ui.transform());
    stage->FinalBTn->SetActive(false);
    for (int i = 0; i < 4; ++i) {
      GameObject& figure = rt.createObject("Figure" + std::to_string(i));
      figure.SetActive(false);
      stage->CharacterCollection.push_back(&figure);
    }
    registerMakeupTypes();
    EXPECT_EQ(eng::unmetRequirement(*stage), "") << "all that the scene file must give it";
  }

  // Gives each tool and colour pair its own colour: red is 40, 100 or 160 by tool, green 30, 100
  // or 170 by colour. Tool 2 with colour 1 is (160, 100, 200). Indices 0 to 2 stay well inside a
  // byte.
  static eng::Color32 colourOf(int tool, int colour) {
    return {static_cast<std::uint8_t>(40 + 60 * tool), static_cast<std::uint8_t>(30 + 70 * colour),
            200, 255};
  }

  // Makes one paintable quad, 2 units wide and 1 high, that cannot be painted yet.
  Area makeArea(const char* name, glm::vec2 centre, int layer) {
    Area a;
    a.centre = centre;
    a.object = &rt.createObject(name);
    a.object->layer = layer;
    a.object->transform().localPosition = {centre, 0.0f};
    a.object->transform().localScale = {2.0f, 1.0f, 1.0f};
    a.object->addComponent<eng::MeshFilter>().mesh = eng::Mesh::quad();
    a.renderer = &a.object->addComponent<eng::MeshRenderer>();
    a.renderer->sharedMaterial = colourMaterial({255, 255, 255, 255});
    a.collider = &a.object->addComponent<eng::MeshCollider>();
    // Off until a colour is chosen for the area; until then the pointer's ray cast finds nothing
    // to paint.
    a.collider->setEnabled(false);
    a.canvas = &a.object->addComponent<salon::PelsinMasking>();
    a.canvas->isInitialAlphaZero = true;
    a.canvas->paintColor = {0, 0, 0, 255};
    // The mask holds just this area's layer, for example 1 << 8 = 256 for the blush, so a canvas
    // ignores hits on its neighbours.
    a.canvas->paintLayerMask = 1 << layer;
    a.canvas->brushSize = 2;
    a.watcher = &a.object->addComponent<MaskingColorCompleted>();
    // Coverage reports are negative and fall as more is painted. The watcher fires at -50 or
    // below: -49.9 is still quiet.
    a.watcher->Targeted = -50.0f;
    return a;
  }

  GameObject& makeBrush(int tool) {
    GameObject& b = rt.createObject("Brush" + std::to_string(tool));
    b.transform().localPosition = MakeUpScene2::kBrushAway;
    auto& sprite = b.addComponent<eng::SpriteRenderer>();
    // All three brushes share this one sprite, so a test can tell by comparing pointers whether a
    // brush has taken on another picture.
    sprite.sprite = brushPicture;
    b.addComponent<eng::CircleCollider2D>();
    // The depth of 10 is the distance from the camera at z = -10 to the table at z = 0.
    b.addComponent<ToolDrag>().screenPoint = {0.0f, 0.0f, 10.0f};
    return b;
  }

  /// A colour button with a picture of its own, as the lipstick swatches have.
  GameObject& makeSwatch(GameObject& palette, int colour) {
    GameObject& s = rt.createObject("Swatch", &palette.transform());
    s.transform().localPosition = {-300.0f + 300.0f * static_cast<float>(colour), -700.0f, 0.0f};
    auto& image = s.addComponent<eng::Image>();
    // A new sprite for each call, so pointer equality identifies the swatch a picture came from.
    image.sprite = eng::Sprite::fromTexture(std::make_shared<eng::Texture>(4, 4), 1.0f);
    s.addComponent<eng::Button>();
    return s;
  }

  // ---- Driving it ---------------------------------------------------------------------------
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame: run(0.5f) steps 8 frames and run(kFrame)
    // exactly one.
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) rt.frame(kFrame);
  }
  /// What a child does: a tool, then a colour, each a press and release on its button.
  void choose(int tool, int colour) {
    // Calls the stage's handlers directly, without pointer events. The full second covers the tool
    // panel leaving in the first half and the palette arriving in the second.
    stage->Grid1Calling(tool);
    run(1.0f);
    // Focus must be set before BtnCall(), because the lipstick brush takes its picture from the
    // focused control and a direct call focuses nothing.
    events->SetSelectedGameObject(swatches[tool][colour]);
    stage->BtnCall(colour);
    run(0.5f);
  }

  static glm::vec2 screenOf(glm::vec2 world) {
    return {270.0f + world.x * kPixelsPerUnit, 480.0f + world.y * kPixelsPerUnit};
  }
  /// The mouse at a world point (SDL's y runs down).
  static void mouse(Uint32 type, glm::vec2 world) {
    const glm::vec2 s = screenOf(world);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(s.x);
      e.motion.y = static_cast<Sint32>(960.0f - s.y);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(s.x);
      e.button.y = static_cast<Sint32>(960.0f - s.y);
    }
    push(e);
  }
  /// A press at `from`, a move to `to` a frame later, held there for `frames` frames.
  void stroke(glm::vec2 from, glm::vec2 to, int frames = 2) {
    mouse(SDL_MOUSEBUTTONDOWN, from);
    rt.frame(kFrame);
    mouse(SDL_MOUSEMOTION, to);
    for (int i = 0; i < frames; ++i) rt.frame(kFrame);
    mouse(SDL_MOUSEBUTTONUP, to);
    rt.frame(kFrame);
  }
  /// The canvas's own coverage report, as painting raises it.
  static void report(Area& a, float value) { a.canvas->OnPrecentageAlphaChange.raise(value); }

  // Looks at the parents too, so an object that is itself switched on but sits in a hidden palette
  // counts as inactive. Null gives false.
  bool active(const GameObject* o) const { return o && o->activeInHierarchy(); }
  float localY(const GameObject* o) const { return o->transform().localPosition.y; }

  eng::LogCapture log;
  eng::EventSystem* events = nullptr;
  SoundManager* sounds = nullptr;
  MakeUpScene2* stage = nullptr;
  std::array<Area, 3> areas;
  std::array<GameObject*, 3> brushes{};
  std::array<MakeUpScene2::Colours, 3> colours;
  std::array<std::array<GameObject*, 3>, 3> swatches{};
  GameObject* toolPanel = nullptr;
  GameObject* colourPanel = nullptr;
  std::shared_ptr<eng::Sprite> brushPicture =
      eng::Sprite::fromTexture(std::make_shared<eng::Texture>(2, 2), 100.0f);
};

}  // namespace makeup_test
