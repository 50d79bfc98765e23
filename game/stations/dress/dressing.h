#pragma once
// The dress-up room. The player picks a category on a category panel (Grid1Call), which opens
// that category's palette on the item panel, then an item (GRid2Call), which the figure wears
// at once in place of the other items of its category. Categories 0 to 2 have rules of their
// own: 0 is worn over the base shirt and 2 replaces it, so each takes the other off; 1 replaces
// the base trousers. The activity watchers count the categories worn; at three the button to the
// second category panel shows (ChangeGRids), at six the button that ends the dressing
// (FinalScene): the panels slide away, the end buttons come and a rainbow plays. A choice shows
// them when the count is exactly three (six) as it is made, and again once the watchers have
// counted it, if it has just made the count three (six). The showcase button keeps the dressed
// figure for the next scene (CallingObjectTONOtDestroy).
//
// The count starts afresh each time the room opens, so a second visit in one run can finish
// too. Panel positions are local x values in UI units; every slide takes half a second.

#include <vector>

#include "engine/core/component.h"
#include "engine/motion/particle_effect.h"
#include "game/figure/figure_look.h"
#include "game/stations/dress/dress_detail.h"

namespace salon {

class Dressing : public eng::Component {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kPanelOut = -1369.0f;      // where a category panel goes
  static constexpr float kSecondPanelIn = -592.0f;  // where the second category panel comes to
  static constexpr float kItemsOut = 1369.0f;       // where the item panel goes
  static constexpr int kFirstPanelCount = 3;
  static constexpr int kFinalCount = 6;
  static constexpr int kCharacters = 4;

  eng::GameObject* GRid1 = nullptr;  // the first category panel
  eng::GameObject* Grid2 = nullptr;  // the item panel: child c is the palette of category c
  eng::GameObject* BaseTrouser = nullptr;
  eng::GameObject* BaseShirt = nullptr;
  eng::GameObject* finalBtn = nullptr;       // ends the dressing
  eng::GameObject* FirstFinalBtn = nullptr;  // on to the second category panel
  eng::GameObject* GRid3 = nullptr;          // the second category panel
  eng::GameObject* finalBtnCollection = nullptr;
  eng::GameObject* Body = nullptr;     // the dressed figure, kept for the showcase
  int chosenNumber = 0;                // the category last chosen
  std::vector<DressDetail> Collecins;  // by category index
  eng::ParticleEffect* RainBow = nullptr;
  std::vector<eng::GameObject*> CharacterCollection;  // by character index

  void start() override;

  void Grid1Call(int temp);
  void GRid2Call(int temp);
  void ChangeGRids();
  void FinalScene();
  void CallingObjectTONOtDestroy();

 private:
  void showOnly(int category, int item);
  /// The button that a count of exactly three (six) shows.
  void showButtonsAt(int count);
  void wearClothes();
  void keepClothes();
  ClothesLists clothes() const;
};

}  // namespace salon
