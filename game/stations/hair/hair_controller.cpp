#include "game/stations/hair/hair_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/motion/object_animation.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "game/state/game_manager.h"
#include "game/stations/hair/bubles_controller.h"
#include "game/stations/hair/movement_of_hair.h"
#include "game/stations/hair/show_bubbles.h"
#include "game/stations/hair/shower.h"
#include "game/support/sound_manager.h"

namespace salon {

namespace {

constexpr int kKept = -1;

void write(bool& flag, int value) {
  if (value != kKept) flag = value != 0;
}

/// The component `T` of entry `index` of a scene list; none (logged) when it lacks one.
template <class T>
T* partOf(eng::GameObject* entry, const char* list, size_t index, const char* type,
          const eng::GameObject& owner) {
  T* found = entry ? entry->getComponent<T>() : nullptr;
  if (!found)
    eng::logError(
        std::string("HairController: ") + list + "[" + std::to_string(index) + "] has no " + type,
        &owner);
  return found;
}

bool inRange(int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

}  // namespace

void HairController::start() {
  GameManager& game = GameManager::Instance();
  game.characterCounter = game.Environment;
  const int who = game.characterCounter;
  if (inRange(who, CharacterCollection.size()) && CharacterCollection[static_cast<size_t>(who)])
    CharacterCollection[static_cast<size_t>(who)]->SetActive(true);
  else
    eng::logError("HairController: no character " + std::to_string(who) + " in CharacterCollection",
                  &gameObject());
  if (!inRange(who, SpriteCollection.size())) {
    eng::logError("HairController: no hair sprite for character " + std::to_string(who),
                  &gameObject());
    return;
  }
  for (size_t i = 0; i < AllHairs.size(); ++i)
    if (auto* strand =
            partOf<eng::SpriteRenderer>(AllHairs[i], "AllHairs", i, "SpriteRenderer", gameObject()))
      strand->sprite = SpriteCollection[static_cast<size_t>(who)];
}

void HairController::BtnScalignAndAniamtion() {
  if (!ChoosenBtn) return;
  if (raise_) raise_->kill();
  for (eng::GameObject* button : AllBTnCollection) {
    if (!button) continue;
    auto* animation = button->getComponent<eng::ObjectAnimation>();
    if (button->name == ChoosenBtn->name) {
      raise_ = eng::Tween::moveLocalY(*button, kRaise, kRaiseSeconds);
      eng::logInfo(button->name);
      if (animation) animation->setEnabled(true);
    } else {
      button->transform().localPosition = {button->transform().localPosition.x, 0.0f, 0.0f};
      if (animation) {
        animation->setEnabled(false);
        animation->reset();
      }
    }
  }
}

void HairController::click() {
  SoundManager* sound = SoundManager::instance;
  if (!sound)
    eng::logError("HairController: no SoundManager in this scene", &gameObject());
  else if (sound->SingleSound.empty())
    eng::logError("HairController: SoundManager has no SingleSound 0", &gameObject());
  else
    sound->PlayEffect(sound->SingleSound[0]);
}

void HairController::choose(const Tool& tool, Quirk quirk, std::optional<int> colorNumber) {
  if (quirk != Quirk::ClickAfterHighlight) click();
  const eng::EventSystem* events = eng::EventSystem::current();
  ChoosenBtn = events ? events->currentSelectedGameObject() : nullptr;
  BtnScalignAndAniamtion();
  if (quirk == Quirk::ClickAfterHighlight) click();
  if (quirk == Quirk::EmptyBubbles) {
    if (auto* bubbles = BubblesSoap ? BubblesSoap->getComponent<ShowBubbles>() : nullptr)
      bubbles->removeAllObjects();
  }
  setStrands(tool, colorNumber);
  setEffects(tool);
  setSoap(tool);
}

void HairController::setStrands(const Tool& tool, std::optional<int> colorNumber) {
  for (size_t i = 0; i < AllHairs.size(); ++i) {
    auto* strand =
        partOf<MovementOFHair>(AllHairs[i], "AllHairs", i, "MovementOFHair", gameObject());
    if (!strand) continue;
    write(strand->CombingWorking, tool.combing);
    write(strand->DryerWorking, tool.dryer);
    write(strand->ScalingWorking, tool.scaling);
    write(strand->CuttingWorking, tool.cutting);
    write(strand->SoapRemoval, tool.soapRemoval);
    write(strand->Coloring, tool.coloring);
    if (colorNumber) strand->ColorNumber = *colorNumber;
  }
}

void HairController::setEffects(const Tool& tool) {
  if (DryerParticles && tool.dryerParticles != kKept)
    DryerParticles->gameObject().SetActive(tool.dryerParticles != 0);
  if (HairPArticles) HairPArticles->gameObject().SetActive(tool.clippings);
}

void HairController::setSoap(const Tool& tool) {
  for (size_t i = 0; i < AllSoapLayer.size(); ++i)
    if (auto* soap = partOf<BublesController>(AllSoapLayer[i], "AllSoapLayer", i,
                                              "BublesController", gameObject()))
      soap->Gama = tool.gama;
  if (auto* bubbles = BubblesSoap ? BubblesSoap->getComponent<ShowBubbles>() : nullptr)
    bubbles->Alpha = tool.alpha;
  else
    eng::logError("HairController: BubblesSoap has no ShowBubbles", &gameObject());
  if (auto* shower = ShowerTool ? ShowerTool->getComponent<Shower>() : nullptr)
    shower->AllowShower = tool.allowShower;
  else
    eng::logError("HairController: ShowerTool has no Shower", &gameObject());
}

// The tools, as the flags they write (1 on, 0 off, kKept as it was):
//        comb dryer oil cut shower colour dryer-fx | clippings gama alpha shower
void HairController::SoapLayerCalled() {
  choose({0, 0, 0, 0, 0, 0, kKept, false, false, true, false}, Quirk::EmptyBubbles);
}

void HairController::RemoveSoap() {
  choose({0, 0, 0, 0, 1, 0, 0, false, true, false, true});
}

void HairController::HairDryerCall() {
  choose({0, 1, 0, 0, 0, kKept, 1, false, true, false, false}, Quirk::ClickAfterHighlight);
}

void HairController::HairCombing() {
  choose({1, 0, 0, 0, 0, 0, 0, false, true, false, false});
}

void HairController::HairCutting() {
  choose({0, 0, 0, 1, 0, 0, 0, true, true, false, false});
}

void HairController::HairOliing() {
  choose({0, 0, 1, 0, 0, 0, 0, false, true, false, false});
}

void HairController::HairColorCalls(int Alpha) {
  choose({0, 0, 0, 0, 0, 1, kKept, false, false, false, false}, Quirk::None, Alpha);
}

void HairController::TaskPs() {
  if (++counter % 2 != 0) return;
  if (SoundManager* sound = SoundManager::instance)
    sound->PlayParticlesAndTaskSOundOnly();
  else
    eng::logError("HairController: no SoundManager for the reward", &gameObject());
}

}  // namespace salon
