#include "game/stations/spa/make_up_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/motion/object_animation.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider_2d.h"
#include "game/canvas/pelsin_masking.h"
#include "game/state/game_manager.h"
#include "game/stations/spa/bandage_placement.h"
#include "game/stations/spa/ind_item.h"
#include "game/stations/spa/terynaam.h"
#include "game/support/sound_manager.h"
#include "game/tools/tool_drag.h"

namespace salon {

// Sections: instance and entry, the reports in the order the stage meets them, helpers.

namespace {

constexpr float kPlateIn = 0.0f, kPlateOut = -8.0f;
constexpr float kShowerInX = 2.5f, kShowerAwayY = -12.5f;
constexpr glm::vec3 kShowerBack{2.5f, -4.5f, 0.0f};

void setActive(eng::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

void setColliderEnabled(eng::GameObject* o, bool enabled) {
  if (auto* c = o ? o->getComponent<eng::Collider2D>() : nullptr) c->setEnabled(enabled);
}

template <class T>
T* componentOf(eng::GameObject* o, const char* field, const char* what) {
  T* c = o ? o->getComponent<T>() : nullptr;
  if (!c) eng::logError(std::string("MakeUpScene: ") + field + " has no " + what);
  return c;
}

SoundManager* sound(const char* what) {
  if (!SoundManager::instance)
    eng::logWarning(std::string("MakeUpScene: no sound service; ") + what + " skipped");
  return SoundManager::instance;
}

}  // namespace

// ---- Instance and entry -------------------------------------------------------------------

MakeUpScene* MakeUpScene::running(const char* caller) {
  if (!instance)
    eng::logWarning(std::string(caller) + ": no face spa stage is running; report skipped");
  return instance;
}

void MakeUpScene::start() {
  instance = this;
  eng::GameObject* figure = atCharacter(CharacterCollection, "CharacterCollection");
  setActive(figure, true);
  auto* band = componentOf<BandagePlacement>(Hairband, "Hairband", "BandagePlacement");
  eng::Transform* replaced = figure ? figure->transform().child(0) : nullptr;
  if (band && replaced) band->ReqObj = &replaced->gameObject();
  if (Hairband) eng::Tween::moveX(*Hairband, 0.0f, kSeconds);
}

void MakeUpScene::onDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- Reports ------------------------------------------------------------------------------

void MakeUpScene::HairBandPlaced() {
  auto* band = componentOf<BandagePlacement>(Hairband, "Hairband", "BandagePlacement");
  if (band && band->otherObject) {
    std::vector<eng::GameObject*> pictures;
    for (eng::Transform* t : band->otherObject->transform().children())
      pictures.push_back(&t->gameObject());
    setActive(atCharacter(pictures, "the hairband target's children"), true);
  }
  if (CumcberP)
    eng::Tween::moveX(*CumcberP, kPlateIn, kSeconds).onComplete(then(&MakeUpScene::slicesIn));
}

// The slices stop riding on the plate so that each can be dragged on its own.
void MakeUpScene::slicesIn() {
  if (cucumbers) cucumbers->transform().detachChildren();
}

void MakeUpScene::CucumberPlacing() {
  ++Counter;
  if (Counter == 2 && CumcberP)
    eng::Tween::moveX(*CumcberP, kPlateOut, kSeconds).onComplete(then(&MakeUpScene::showerIn));
  if (Counter == 4) {
    for (eng::GameObject* slice : {Cucumber1, Cucumber2})
      if (slice && CumcberP) slice->transform().setParent(&CumcberP->transform(), true);
    if (CumcberP)
      eng::Tween::moveX(*CumcberP, kPlateOut, kSeconds)
          .onComplete(then(&MakeUpScene::plateLeftWithSlices));
  }
}

void MakeUpScene::showerIn() {
  if (Shower) eng::Tween::moveX(*Shower, kShowerInX, kSeconds);
}

void MakeUpScene::plateLeftWithSlices() {
  if (SoundManager* s = sound("FinalTaskP")) s->FinalTaskP();
  setActive(FinalBTn, true);
}

void MakeUpScene::dirtLAyerRemoval() {
  showerAway(&MakeUpScene::showMaskBottle);
}

void MakeUpScene::showMaskBottle() {
  setActive(maskBottle, true);
}

void MakeUpScene::MaskWork() {
  if (SoundManager* s = sound("the bottle's sound")) {
    if (s->SingleSound.empty())
      eng::logError("MakeUpScene: the sound service has no SingleSound[0]; sound skipped");
    else
      s->PlayEffect(s->SingleSound[0]);
  }
  setActive(Indication2, true);
  setActive(maskBottle, false);
  if (auto* canvas = componentOf<salon::PelsinMasking>(GreenMaking, "GreenMaking", "canvas"))
    canvas->stopTouch = false;
}

void MakeUpScene::side1MaskDone() {
  setActive(Indication2, false);
  setActive(DirtLayer, false);
  if (Shower)
    eng::Tween::move(*Shower, kShowerBack, kSeconds).onComplete(then(&MakeUpScene::washReady));
}

// From here on dragging the shower paints the mask away where its spray point is.
void MakeUpScene::washReady() {
  if (auto* watcher = componentOf<terynaam>(GreenMaking, "GreenMaking", "terynaam"))
    watcher->chek1 = true;
  auto* canvas = componentOf<salon::PelsinMasking>(GreenMaking, "GreenMaking", "canvas");
  if (canvas) {
    eng::Transform* spray = Shower ? Shower->transform().child(0) : nullptr;
    canvas->objectToFollow = spray ? &spray->gameObject() : nullptr;
    canvas->enableTouch = false;
  }
  setShowerUsable(true);
  if (canvas) {
    canvas->isFollowObject = true;
    canvas->paintColor = {32, 32, 32, 0};
  }
}

void MakeUpScene::AllDone() {
  showerAway(&MakeUpScene::plateBack);
}

void MakeUpScene::plateBack() {
  if (CumcberP)
    eng::Tween::moveX(*CumcberP, kPlateIn, kSeconds)
        .onComplete(then(&MakeUpScene::armSlicesForReturn));
}

void MakeUpScene::armSlicesForReturn() {
  for (eng::GameObject* slice : {Cucumber1, Cucumber2})
    if (auto* a = slice ? slice->getComponent<eng::ObjectAnimation>() : nullptr)
      a->setEnabled(true);
  for (eng::GameObject* slice : {Cucumber1, Cucumber2})
    if (auto* item = componentOf<IndItem>(slice, "a cucumber slice", "IndItem"))
      item->AllowToDrag = true;
  setColliderEnabled(Cucumber1, true);
  setColliderEnabled(Cucumber2, true);
  if (auto* item = componentOf<IndItem>(Cucumber1, "Cucumber1", "IndItem")) item->otherObject = L1;
  if (auto* item = componentOf<IndItem>(Cucumber2, "Cucumber2", "IndItem")) item->otherObject = R1;
  setColliderEnabled(L1, true);
  setColliderEnabled(R1, true);
}

// ---- Helpers ------------------------------------------------------------------------------

void MakeUpScene::showerAway(void (MakeUpScene::*whenGone)()) {
  setShowerUsable(false);
  if (ShowerSound) ShowerSound->stop();
  if (Indication) Indication->transform().setPosition(DragTool::kParked);
  // The shower is in the hand when its task ends, and a release then does nothing: its spray
  // stops here, or it would run on below the screen and come back running.
  if (auto* tool = Shower ? Shower->getComponent<ToolDrag>() : nullptr)
    if (tool->REqPArticle) tool->REqPArticle->stop();
  if (Shower) eng::Tween::moveY(*Shower, kShowerAwayY, kSeconds).onComplete(then(whenGone));
}

void MakeUpScene::setShowerUsable(bool usable) {
  if (auto* tool = componentOf<ToolDrag>(Shower, "Shower", "ToolDrag")) tool->AllowToDrag = usable;
  setColliderEnabled(Shower, usable);
}

std::function<void()> MakeUpScene::then(void (MakeUpScene::*step)()) {
  return [id = gameObject().id(), step] {
    eng::GameObject* o = eng::Runtime::current().object(id);
    MakeUpScene* stage = o ? o->getComponent<MakeUpScene>() : nullptr;
    if (!stage) {
      eng::logWarning("MakeUpScene: the stage is gone; a late step is skipped");
      return;
    }
    (stage->*step)();
  };
}

eng::GameObject* MakeUpScene::atCharacter(const std::vector<eng::GameObject*>& list,
                                          const char* what) {
  const int index = GameManager::Instance().characterCounter;
  if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)])
    return list[static_cast<size_t>(index)];
  eng::logError("MakeUpScene: " + std::string(what) + " has no entry for character " +
                std::to_string(index) + "; skipped");
  return nullptr;
}

}  // namespace salon
