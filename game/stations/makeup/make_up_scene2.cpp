#include "game/stations/makeup/make_up_scene2.h"

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/motion/tween.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/canvas/pelsin_masking.h"
#include "game/state/game_manager.h"
#include "game/stations/makeup/masking_color_completed.h"
#include "game/support/sound_manager.h"
#include "game/tools/tool_drag.h"

namespace salon {

namespace {

using eng::GameObject;

constexpr glm::vec3 kBlushBrushAt{-4.28f, -0.97f, 0.0f};
constexpr glm::vec3 kLipstickBrushAt{-4.28f, 0.04f, 0.0f};
constexpr glm::vec3 kLashBrushAt{-4.28f, -0.97f, 0.0f};

void fail(const std::string& what, const GameObject* context = nullptr) {
  eng::logError("MakeUpScene2: " + what, context);
}

// The component T of `object`, or none (logged): a scene without it skips that one step.
template <class T>
T* need(GameObject* object, const char* field, const char* type) {
  if (!object) {
    fail(std::string(field) + " is not set");
    return nullptr;
  }
  T* c = object->getComponent<T>();
  if (!c) fail(std::string(field) + " has no " + type, object);
  return c;
}

GameObject* childOf(GameObject* panel, int index, const char* field) {
  if (!panel) {
    fail(std::string(field) + " is not set");
    return nullptr;
  }
  eng::Transform* child = index >= 0 && index < panel->transform().childCount()
                              ? panel->transform().child(index)
                              : nullptr;
  if (!child)
    fail(std::string(field) + " has no child " + std::to_string(index) + " (it has " +
             std::to_string(panel->transform().childCount()) + ")",
         panel);
  return child ? &child->gameObject() : nullptr;
}

void setActive(GameObject* object, bool value, const char* field) {
  if (object)
    object->SetActive(value);
  else
    fail(std::string(field) + " is not set");
}

void setActive(eng::Button* button, bool value, const char* field) {
  setActive(button ? &button->gameObject() : nullptr, value, field);
}

// Slides `panel` to local y; `then` follows when it arrives. Without a panel nothing moves and
// nothing follows.
void slide(GameObject* panel, float y, const char* field, std::function<void()> then = {}) {
  if (!panel) {
    fail(std::string(field) + " is not set");
    return;
  }
  auto tween = eng::Tween::moveLocalY(*panel, y, MakeUpScene2::kSlideSeconds);
  if (then) tween.onComplete(std::move(then));
}

void allowToDrag(GameObject* brush, bool value, const char* field) {
  if (auto* drag = need<ToolDrag>(brush, field, "ToolDrag")) drag->AllowToDrag = value;
}

SoundManager* sound(const char* who) {
  if (!SoundManager::instance) fail(std::string(who) + ": no sound service in the scene");
  return SoundManager::instance;
}

}  // namespace

void MakeUpScene2::start() {
  instance = this;
  const int character = GameManager::Instance().characterCounter;
  if (character < 0 || character >= static_cast<int>(CharacterCollection.size()) ||
      !CharacterCollection[static_cast<std::size_t>(character)]) {
    fail("CharacterCollection has no figure " + std::to_string(character), &gameObject());
    return;
  }
  CharacterCollection[static_cast<std::size_t>(character)]->SetActive(true);
}

void MakeUpScene2::onDestroy() {
  if (instance == this) instance = nullptr;
}

bool MakeUpScene2::tool(int index, Tool& out) const {
  switch (index) {
    case 0:
      out = {BlushOnBrush, BlushOnFace, &BlushOnCollection, kBlushBrushAt};
      return true;
    case 1:
      out = {LipstickBrush, LipstickOnlips, &LipsTickCollection, kLipstickBrushAt};
      return true;
    case 2:
      out = {eyelashesBrush, eyelashesEyes, &eyelashesCollection, kLashBrushAt};
      return true;
    default:
      return false;
  }
}

void MakeUpScene2::playSingle(int index, const char* who) const {
  SoundManager* s = sound(who);
  if (!s) return;
  if (index >= static_cast<int>(s->SingleSound.size())) {
    fail(std::string(who) + ": SingleSound has no clip " + std::to_string(index));
    return;
  }
  s->PlayEffect2(s->SingleSound[static_cast<std::size_t>(index)]);
}

void MakeUpScene2::Grid1Calling(int temp) {
  playSingle(0, "Grid1Calling");
  GameObject* palette = childOf(Grid2, temp, "Grid2");
  if (!palette) return;  // no palette for this tool: the tool panel stays
  ChosemItem = temp;
  palette->SetActive(true);
  GameObject* colours = Grid2;
  slide(Grid1, kToolPanelHidden, "Grid1",
        [colours] { slide(colours, kColourPanelShown, "Grid2"); });
}

void MakeUpScene2::BtnCall(int temp) {
  playSingle(1, "BtnCall");
  Tool t{};
  if (!tool(ChosemItem, t)) return;
  if (temp < 0 || temp >= static_cast<int>(t.colours->size())) {
    fail("BtnCall: tool " + std::to_string(ChosemItem) + " has no colour " + std::to_string(temp) +
             " (it has " + std::to_string(t.colours->size()) + ")",
         &gameObject());
    return;
  }
  if (!t.brush || !t.area) {
    fail("BtnCall: tool " + std::to_string(ChosemItem) + " lacks its brush or its area");
    return;
  }
  if (ChosemItem == 1) takeFocusedPicture(*t.brush);
  eng::Tween::move(*t.brush, t.brushAt, kSlideSeconds);
  allowToDrag(t.brush, true, "brush");
  if (auto* collider = need<eng::MeshCollider>(t.area, "area", "MeshCollider"))
    collider->setEnabled(true);
  paintAreaWith(*t.area, (*t.colours)[static_cast<std::size_t>(temp)]);
  LastObjectOperated = t.area;
  ChosenTool = t.brush;
  if (auto* watcher = need<MaskingColorCompleted>(t.area, "area", "MaskingColorCompleted"))
    watcher->chek = true;
}

// The new material and the canvas's fresh start go together: a canvas re-initialised without a
// new image would take its own painted texture as the picture to reveal.
void MakeUpScene2::paintAreaWith(GameObject& area,
                                 const std::shared_ptr<eng::Material>& colour) const {
  auto* renderer = need<eng::MeshRenderer>(&area, "area", "MeshRenderer");
  auto* canvas = need<salon::PelsinMasking>(&area, "area", "PelsinMasking");
  if (!renderer || !canvas) return;
  if (!colour) {
    fail("BtnCall: the colour holds no material", &area);
    return;
  }
  renderer->setMaterial(colour);
  canvas->InitializeEverything();
}

// Each lipstick swatch shows its own lipstick; the brush takes on the one just pressed, which is
// the control that has the focus.
void MakeUpScene2::takeFocusedPicture(GameObject& brush) const {
  auto* picture = need<eng::SpriteRenderer>(&brush, "LipstickBrush", "SpriteRenderer");
  const eng::EventSystem* events = eng::EventSystem::current();
  GameObject* focused = events ? events->currentSelectedGameObject() : nullptr;
  const auto* image = focused ? focused->getComponent<eng::Image>() : nullptr;
  if (!image || !image->sprite) {
    fail("BtnCall: no focused control with a picture; the lipstick keeps its own", &brush);
    return;
  }
  if (picture) picture->sprite = image->sprite;
}

void MakeUpScene2::CAlllingNxtBTn() {
  setActive(Gridbtn, true, "Gridbtn");
}

void MakeUpScene2::MainGridCallings() {
  if (SoundManager* s = sound("MainGridCallings")) s->PlayParticlesAndTaskSOundOnly();
  setActive(Gridbtn, false, "Gridbtn");
  if (auto* collider =
          need<eng::MeshCollider>(LastObjectOperated, "LastObjectOperated", "MeshCollider"))
    collider->setEnabled(false);
  if (GameObject* palette = childOf(Grid2, ChosemItem, "Grid2")) palette->SetActive(false);
  allowToDrag(ChosenTool, false, "ChosenTool");
  if (ChosenTool) eng::Tween::move(*ChosenTool, kBrushAway, kSlideSeconds);
  GameObject* tools = Grid1;
  slide(Grid2, kColourPanelHidden, "Grid2", [tools] { slide(tools, kToolPanelShown, "Grid1"); });
}

void MakeUpScene2::CalingFinalBtn() {
  if (++Counter != kAreasToFinish) return;
  if (SoundManager* s = sound("CalingFinalBtn")) s->FinalTaskP();
  setActive(FinalBTn, true, "FinalBTn");
}

}  // namespace salon
