#include "game/stations/dress/dressing.h"

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/motion/tween.h"
#include "game/shell/scene_refs.h"
#include "game/state/game_manager.h"
#include "game/support/sound_manager.h"

namespace salon {

namespace {

constexpr int kNone = -1;  // an item index that shows nothing: the category is taken off

SoundManager* sound() {
  if (!SoundManager::instance) eng::logError("Dressing: no SoundManager in this scene");
  return SoundManager::instance;
}

// Slides a panel to local x `to`, then calls `then`; a panel the scene left out is logged and
// `then` follows at once, so the room never stalls half way.
void slide(eng::GameObject* panel, float to, const char* field, std::function<void()> then) {
  if (!panel) {
    eng::logError(std::string("Dressing: ") + field + " is not set");
    if (then) then();
    return;
  }
  eng::Tween tween = eng::Tween::moveLocalX(*panel, to, Dressing::kSlideSeconds);
  if (then) tween.onComplete(std::move(then));
}

}  // namespace

void Dressing::start() {
  GameManager& state = GameManager::Instance();
  state.Counter = 0;  // every visit counts its own categories
  const int character = state.characterCounter;
  if (character < 0 || character >= static_cast<int>(CharacterCollection.size()) ||
      !CharacterCollection[static_cast<size_t>(character)]) {
    eng::logError("Dressing: CharacterCollection has no figure " + std::to_string(character));
    return;
  }
  CharacterCollection[static_cast<size_t>(character)]->SetActive(true);
}

void Dressing::Grid1Call(int temp) {
  if (SoundManager* s = sound()) {
    if (s->SingleSound.empty())
      eng::logError("Dressing: SoundManager has no SingleSound");
    else
      s->PlayEffect2(s->SingleSound[0]);
  }
  chosenNumber = temp;
  if (!Grid2) {
    eng::logError("Dressing: Grid2 is not set");
    return;
  }
  const std::vector<eng::Transform*>& palettes = Grid2->transform().children();
  for (size_t i = 0; i < palettes.size(); ++i)
    palettes[i]->gameObject().SetActive(static_cast<int>(i) == temp);
  if (temp < 0 || temp >= static_cast<int>(palettes.size()))
    eng::logError("Dressing: Grid2 has no palette " + std::to_string(temp));
}

void Dressing::GRid2Call(int temp) {
  if (SoundManager* s = sound()) s->PlayParticlesAndTaskSOundOnly();
  if (chosenNumber == 0) {
    shell::setActive(BaseShirt, true, "BaseShirt");
    showOnly(2, kNone);
  }
  if (chosenNumber == 1) shell::setActive(BaseTrouser, false, "BaseTrouser");
  if (chosenNumber == 2) {
    shell::setActive(BaseShirt, false, "BaseShirt");
    showOnly(0, kNone);
  }
  showOnly(chosenNumber, temp);
  // The watchers count in their own update, so this very choice is not counted yet.
  if (GameManager::Instance().Counter == kFirstPanelCount)
    shell::setActive(FirstFinalBtn, true, "FirstFinalBtn");
  if (GameManager::Instance().Counter == kFinalCount) {
    if (SoundManager* s = sound()) s->FinalTaskP();
    shell::setActive(finalBtn, true, "finalBtn");
  }
}

void Dressing::ChangeGRids() {
  shell::setActive(FirstFinalBtn, false, "FirstFinalBtn");
  slide(GRid1, kPanelOut, "GRid1", [this] { slide(GRid3, kSecondPanelIn, "GRid3", nullptr); });
}

void Dressing::FinalScene() {
  shell::setActive(finalBtn, false, "finalBtn");
  slide(GRid3, kPanelOut, "GRid3", nullptr);
  slide(Grid2, kItemsOut, "Grid2", [this] {
    shell::setActive(finalBtnCollection, true, "finalBtnCollection");
    if (RainBow)
      RainBow->play();
    else
      eng::logError("Dressing: RainBow is not set");
  });
}

void Dressing::CallingObjectTONOtDestroy() {
  if (!Body) {
    eng::logError("Dressing: Body is not set");
    return;
  }
  GameManager& state = GameManager::Instance();
  // One kept figure at a time: one that was never shown off goes now.
  if (state.body && state.body != Body) Body->runtime().destroy(*state.body);
  // Keep the figure alone, not whatever it stands in.
  Body->transform().setParent(nullptr, true);
  state.body = Body;
  Body->runtime().dontDestroyOnLoad(*Body);
}

std::vector<eng::GameObject*>* Dressing::items(int category) {
  if (category >= 0 && category < static_cast<int>(Collecins.size()))
    return &Collecins[static_cast<size_t>(category)].CollectionOFITems;
  eng::logError("Dressing: Collecins has no category " + std::to_string(category));
  return nullptr;
}

void Dressing::showOnly(int category, int item) {
  std::vector<eng::GameObject*>* list = items(category);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i)
    if (eng::GameObject* o = (*list)[i]) o->SetActive(static_cast<int>(i) == item);
  if (item != kNone && (item < 0 || item >= static_cast<int>(list->size())))
    eng::logError("Dressing: category " + std::to_string(category) + " has no item " +
                  std::to_string(item));
}

}  // namespace salon
