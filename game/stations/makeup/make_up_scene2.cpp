#include "game/stations/makeup/make_up_scene2.h"

#include "engine/core/guard.h"
#include "engine/motion/tween.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/canvas/pelsin_masking.h"
#include "game/figure/chosen_figure.h"
#include "game/stations/makeup/masking_color_completed.h"
#include "game/support/sound_manager.h"
#include "game/tools/tool_drag.h"

// Every reference field is checked when the scene loads (makeup_types.cpp); only what a press
// or the game state brings is guarded here.

namespace salon {

namespace {

using eng::GameObject;

constexpr glm::vec3 kBlushBrushAt{-4.28f, -0.97f, 0.0f};
constexpr glm::vec3 kLipstickBrushAt{-4.28f, 0.04f, 0.0f};
constexpr glm::vec3 kLashBrushAt{-4.28f, -0.97f, 0.0f};
constexpr const char* kPalettes = "MakeUpScene2: Grid2";

eng::Tween slide(GameObject& panel, float y) {
  return eng::Tween::moveLocalY(panel, y, MakeUpScene2::kSlideSeconds);
}

}  // namespace

void MakeUpScene2::start() {
  instance = this;
  // Her makeup is on the table's own canvases (KeepLook puts it back), not on the figure.
  showChosenFigure(CharacterCollection, "MakeUpScene2: CharacterCollection", kLookAll & ~kLookFace);
}

void MakeUpScene2::onDestroy() {
  // If another table has already taken `instance`, its pointer is left alone.
  if (instance == this) instance = nullptr;
}

bool MakeUpScene2::tool(int index, Tool& out) const {
  switch (index) {
    case 0:
      out = {BlushOnBrush, BlushOnFace, &BlushOnCollection, "BlushOnCollection", kBlushBrushAt};
      return true;
    case 1:
      out = {LipstickBrush, LipstickOnlips, &LipsTickCollection, "LipsTickCollection",
             kLipstickBrushAt};
      return true;
    case 2:
      out = {eyelashesBrush, eyelashesEyes, &eyelashesCollection, "eyelashesCollection",
             kLashBrushAt};
      return true;
    default:
      return false;
  }
}

void MakeUpScene2::Grid1Calling(int temp) {
  if (SoundManager* s = SoundManager::get()) s->playSingle2(0);
  GameObject* palette = eng::childAt(*Grid2, temp, kPalettes);
  if (!palette) return;  // no palette for this tool: the tool panel stays
  ChosemItem = temp;
  palette->SetActive(true);
  GameObject* colours = Grid2;
  slide(*Grid1, kToolPanelHidden).onComplete([colours] { slide(*colours, kColourPanelShown); });
}

void MakeUpScene2::BtnCall(int temp) {
  if (SoundManager* s = SoundManager::get()) s->playSingle2(1);
  Tool t{};
  if (!tool(ChosemItem, t)) return;
  const auto* colour = eng::at(*t.colours, temp, std::string("MakeUpScene2: ") + t.coloursName);
  if (!colour) return;
  if (ChosemItem == 1) takeFocusedPicture(*t.brush);
  eng::Tween::move(*t.brush, t.brushAt, kSlideSeconds);
  t.brush->getComponent<ToolDrag>()->AllowToDrag = true;
  t.area->getComponent<eng::MeshCollider>()->setEnabled(true);
  paintAreaWith(*t.area, *colour);
  LastObjectOperated = t.area;
  ChosenTool = t.brush;
  t.area->getComponent<MaskingColorCompleted>()->chek = true;
}

// The new material and the canvas's fresh start go together: a canvas re-initialised without a
// new image would take its own painted texture as the picture to reveal.
void MakeUpScene2::paintAreaWith(GameObject& area,
                                 const std::shared_ptr<eng::Material>& colour) const {
  area.getComponent<eng::MeshRenderer>()->setMaterial(colour);
  area.getComponent<PelsinMasking>()->InitializeEverything();
}

// Each lipstick swatch shows its own lipstick; the brush takes on the one just pressed, which is
// the control that has the focus. Without one it keeps its own.
void MakeUpScene2::takeFocusedPicture(GameObject& brush) const {
  const eng::EventSystem* events = eng::EventSystem::current();
  GameObject* focused = events ? events->currentSelectedGameObject() : nullptr;
  const auto* image = focused ? focused->getComponent<eng::Image>() : nullptr;
  const eng::Sprite* picture = image ? image->sprite.get() : nullptr;
  if (eng::require(picture, "MakeUpScene2: the picture of the pressed swatch"))
    brush.getComponent<eng::SpriteRenderer>()->sprite = image->sprite;
}

void MakeUpScene2::CAlllingNxtBTn() {
  Gridbtn->gameObject().SetActive(true);
}

void MakeUpScene2::MainGridCallings() {
  if (SoundManager* s = SoundManager::get()) s->PlayParticlesAndTaskSOundOnly();
  Gridbtn->gameObject().SetActive(false);
  if (GameObject* area = eng::require(LastObjectOperated, "MakeUpScene2: LastObjectOperated"))
    area->getComponent<eng::MeshCollider>()->setEnabled(false);
  if (GameObject* palette = eng::childAt(*Grid2, ChosemItem, kPalettes)) palette->SetActive(false);
  if (GameObject* brush = eng::require(ChosenTool, "MakeUpScene2: ChosenTool")) {
    brush->getComponent<ToolDrag>()->AllowToDrag = false;
    eng::Tween::move(*brush, kBrushAway, kSlideSeconds);
  }
  GameObject* tools = Grid1;
  slide(*Grid2, kColourPanelHidden).onComplete([tools] { slide(*tools, kToolPanelShown); });
}

void MakeUpScene2::CalingFinalBtn() {
  if (++Counter != kAreasToFinish) return;
  if (SoundManager* s = SoundManager::get()) s->FinalTaskP();
  FinalBTn->SetActive(true);
}

}  // namespace salon
