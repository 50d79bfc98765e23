#include "game/stations/spa/make_up_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/motion/object_animation.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider_2d.h"
#include "game/canvas/pelsin_masking.h"
#include "game/figure/chosen_figure.h"
#include "game/stations/spa/bandage_placement.h"
#include "game/stations/spa/ind_item.h"
#include "game/stations/spa/terynaam.h"
#include "game/support/sound_manager.h"
#include "game/tools/tool_drag.h"

// Sections: instance and entry, the reports in the order the stage meets them, helpers. Every
// reference field is checked when the scene loads (spa_types.cpp); only what the game state
// brings is guarded here.

namespace salon {

namespace {

// Put away means out of sight on every screen the game fits: past the left edge of a 21:9
// landscape window (20.7 units from the middle) and below the bottom of a 9:21 phone (11.7).
constexpr float kPlateIn = 0.0f, kPlateOut = -25.0f;
constexpr float kShowerInX = 2.5f, kShowerAwayY = -16.0f;
constexpr glm::vec3 kShowerBack{2.5f, -4.5f, 0.0f};

void setColliderEnabled(eng::GameObject& o, bool enabled) {
  o.getComponent<eng::Collider2D>()->setEnabled(enabled);
}

}  // namespace

// ---- Instance and entry -------------------------------------------------------------------

MakeUpScene* MakeUpScene::running(const char* caller) {
  return eng::require(instance, std::string(caller) + ": MakeUpScene");
}

void MakeUpScene::start() {
  instance = this;
  // The band replaces the fringe, the figure's first child; the spa puts it on afresh.
  if (eng::GameObject* figure = showChosenFigure(
          CharacterCollection, "MakeUpScene: CharacterCollection", kLookAll & ~kLookHairband))
    band().ReqObj = &figure->transform().child(0)->gameObject();
  eng::Tween::moveX(*Hairband, 0.0f, kSeconds);
}

void MakeUpScene::onDestroy() {
  // A stage that started later keeps its own entry.
  if (instance == this) instance = nullptr;
}

// ---- Reports ------------------------------------------------------------------------------

void MakeUpScene::HairBandPlaced() {
  // The band's target holds the band as each character wears it, in character order.
  if (eng::GameObject* worn =
          eng::childAt(*band().otherObject, chosenCharacter(), "MakeUpScene: the hairband target"))
    worn->SetActive(true);
  eng::Tween::moveX(*CumcberP, kPlateIn, kSeconds).onComplete(then(&MakeUpScene::slicesIn));
}

// The slices stop riding on the plate so that each can be dragged on its own.
void MakeUpScene::slicesIn() {
  cucumbers->transform().detachChildren();
}

void MakeUpScene::CucumberPlacing() {
  ++Counter;
  if (Counter == 2)
    eng::Tween::moveX(*CumcberP, kPlateOut, kSeconds).onComplete(then(&MakeUpScene::showerIn));
  if (Counter == 4) {
    for (eng::GameObject* slice : {Cucumber1, Cucumber2})
      slice->transform().setParent(&CumcberP->transform(), true);
    eng::Tween::moveX(*CumcberP, kPlateOut, kSeconds)
        .onComplete(then(&MakeUpScene::plateLeftWithSlices));
  }
}

void MakeUpScene::showerIn() {
  eng::Tween::moveX(*Shower, kShowerInX, kSeconds);
}

void MakeUpScene::plateLeftWithSlices() {
  if (SoundManager* s = SoundManager::get()) s->FinalTaskP();
  FinalBTn->SetActive(true);
}

void MakeUpScene::dirtLAyerRemoval() {
  showerAway(&MakeUpScene::showMaskBottle);
}

void MakeUpScene::showMaskBottle() {
  maskBottle->SetActive(true);
}

void MakeUpScene::MaskWork() {
  if (SoundManager* s = SoundManager::get()) s->playSingle(0);
  Indication2->SetActive(true);
  maskBottle->SetActive(false);
  mask().stopTouch = false;
}

void MakeUpScene::side1MaskDone() {
  Indication2->SetActive(false);
  DirtLayer->SetActive(false);
  eng::Tween::move(*Shower, kShowerBack, kSeconds).onComplete(then(&MakeUpScene::washReady));
}

// From here on dragging the shower paints the mask away where its spray point is.
void MakeUpScene::washReady() {
  GreenMaking->getComponent<terynaam>()->chek1 = true;
  PelsinMasking& canvas = mask();
  canvas.objectToFollow = &Shower->transform().child(0)->gameObject();
  canvas.enableTouch = false;
  setShowerUsable(true);
  canvas.isFollowObject = true;
  canvas.paintColor = {32, 32, 32, 0};
}

void MakeUpScene::AllDone() {
  // The same exit as after the rinse, with a different next step: here the plate returns for the
  // slices.
  showerAway(&MakeUpScene::plateBack);
}

void MakeUpScene::plateBack() {
  eng::Tween::moveX(*CumcberP, kPlateIn, kSeconds)
      .onComplete(then(&MakeUpScene::armSlicesForReturn));
}

void MakeUpScene::armSlicesForReturn() {
  for (auto [slice, back] : {std::pair{Cucumber1, L1}, std::pair{Cucumber2, R1}}) {
    slice->getComponent<eng::ObjectAnimation>()->setEnabled(true);
    auto* item = slice->getComponent<IndItem>();
    item->AllowToDrag = true;
    item->otherObject = back;
    setColliderEnabled(*slice, true);
    setColliderEnabled(*back, true);
  }
}

// ---- Helpers ------------------------------------------------------------------------------

void MakeUpScene::showerAway(void (MakeUpScene::*whenGone)()) {
  setShowerUsable(false);
  ShowerSound->stop();
  Indication->transform().setPosition(DragTool::kParked);
  // The shower is in the hand when its task ends, and a release then does nothing: its spray
  // stops here, or it would run on below the screen and come back running.
  if (auto* spray = Shower->getComponent<ToolDrag>()->REqPArticle) spray->stop();
  eng::Tween::moveY(*Shower, kShowerAwayY, kSeconds).onComplete(then(whenGone));
}

void MakeUpScene::setShowerUsable(bool usable) {
  Shower->getComponent<ToolDrag>()->AllowToDrag = usable;
  setColliderEnabled(*Shower, usable);
}

BandagePlacement& MakeUpScene::band() const {
  return *Hairband->getComponent<BandagePlacement>();
}

PelsinMasking& MakeUpScene::mask() const {
  return *GreenMaking->getComponent<PelsinMasking>();
}

std::function<void()> MakeUpScene::then(void (MakeUpScene::*step)()) {
  return [id = gameObject().id(), step] {
    eng::GameObject* o = eng::Runtime::current().object(id);
    MakeUpScene* stage = o ? o->getComponent<MakeUpScene>() : nullptr;
    if (eng::require(stage, "MakeUpScene: the stage of a late step")) (stage->*step)();
  };
}

}  // namespace salon
