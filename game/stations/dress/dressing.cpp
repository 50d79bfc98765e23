#include "game/stations/dress/dressing.h"

#include <string>

#include "engine/core/guard.h"
#include "engine/core/runtime.h"
#include "engine/motion/tween.h"
#include "game/figure/chosen_figure.h"
#include "game/state/game_manager.h"
#include "game/support/sound_manager.h"

// Every reference field is checked when the scene loads (dress_types.cpp); only what a press
// brings is guarded here.

namespace salon {

namespace {

constexpr int kNone = -1;  // an item index that shows nothing: the category is taken off

eng::Tween slide(eng::GameObject& panel, float to) {
  return eng::Tween::moveLocalX(panel, to, Dressing::kSlideSeconds);
}

}  // namespace

void Dressing::start() {
  GameManager::Instance().Counter = 0;  // every visit counts its own categories
  showChosenFigure(CharacterCollection, "Dressing: CharacterCollection");
  wearClothes();
}

// She comes back in what she wore. The watchers count what she wears in their first frame; with
// three groups or more on, the way to the second panel is open from the start, since no pick of
// this visit can bring the count to exactly three any more.
void Dressing::wearClothes() {
  const Look* look = chosenLook("Dressing");
  if (look && salon::wearClothes(clothes(), *BaseShirt, *BaseTrouser, *look) >= kFirstPanelCount)
    FirstFinalBtn->SetActive(true);
}

void Dressing::keepClothes() {
  if (Look* look = chosenLook("Dressing"))
    salon::keepClothes(clothes(), *BaseShirt, *BaseTrouser, *look);
}

ClothesLists Dressing::clothes() const {
  ClothesLists lists;
  for (const DressDetail& category : Collecins) lists.push_back(category.CollectionOFITems);
  return lists;
}

void Dressing::Grid1Call(int temp) {
  if (SoundManager* s = SoundManager::get()) s->playSingle2(0);
  chosenNumber = temp;
  const eng::GameObject* palette = eng::childAt(*Grid2, temp, "Dressing: Grid2");
  for (eng::Transform* p : Grid2->transform().children())
    p->gameObject().SetActive(&p->gameObject() == palette);
}

void Dressing::GRid2Call(int temp) {
  if (SoundManager* s = SoundManager::get()) s->PlayParticlesAndTaskSOundOnly();
  if (chosenNumber == 0) {
    BaseShirt->SetActive(true);
    showOnly(2, kNone);
  }
  if (chosenNumber == 1) BaseTrouser->SetActive(false);
  if (chosenNumber == 2) {
    BaseShirt->SetActive(false);
    showOnly(0, kNone);
  }
  showOnly(chosenNumber, temp);
  keepClothes();
  // The watchers count in their own update, so this very choice is not counted yet.
  const int counted = GameManager::Instance().Counter;
  showButtonsAt(counted);
  // Once they have counted it (the timers run after every update of this frame), a count that
  // this choice has just made three or six shows its button too: a child who stops at three
  // groups is not left waiting for a fourth pick.
  after(0.0f, [this, counted] {
    const int now = GameManager::Instance().Counter;
    if (now != counted) showButtonsAt(now);
  });
}

void Dressing::showButtonsAt(int count) {
  if (count == kFirstPanelCount) FirstFinalBtn->SetActive(true);
  if (count == kFinalCount) {
    if (SoundManager* s = SoundManager::get()) s->FinalTaskP();
    finalBtn->SetActive(true);
  }
}

void Dressing::ChangeGRids() {
  FirstFinalBtn->SetActive(false);
  slide(*GRid1, kPanelOut).onComplete([this] { slide(*GRid3, kSecondPanelIn); });
}

void Dressing::FinalScene() {
  finalBtn->SetActive(false);
  slide(*GRid3, kPanelOut);
  slide(*Grid2, kItemsOut).onComplete([this] {
    finalBtnCollection->SetActive(true);
    RainBow->play();
  });
}

void Dressing::CallingObjectTONOtDestroy() {
  GameManager& state = GameManager::Instance();
  // One kept figure at a time: one that was never shown off goes now.
  if (state.body && state.body != Body) Body->runtime().destroy(*state.body);
  // Keep the figure alone, not whatever it stands in.
  Body->transform().setParent(nullptr, true);
  state.body = Body;
  Body->runtime().dontDestroyOnLoad(*Body);
}

// Shows item `item` of a category and takes its other items off (all of them for kNone).
void Dressing::showOnly(int category, int item) {
  const DressDetail* detail = eng::at(Collecins, category, "Dressing: Collecins");
  if (!detail) return;
  const std::vector<eng::GameObject*>& items = detail->CollectionOFITems;
  const eng::GameObject* shown =
      item == kNone
          ? nullptr
          : eng::at(items, item,
                    "Dressing: Collecins[" + std::to_string(category) + "].CollectionOFITems");
  for (eng::GameObject* o : items) o->SetActive(o == shown);
}

}  // namespace salon
