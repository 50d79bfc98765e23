#pragma once
// The dress-up room's clothes on the figure's layout: its base shirt and trousers, and each
// category of items (a category's children are its items, by item index). The room dresses her
// in it; the other stations put the same wardrobe on her figure to show what she chose there.

#include <vector>

#include "engine/core/component.h"
#include "game/figure/figure_look.h"

namespace salon {

class Wardrobe : public eng::Component {
 public:
  std::vector<eng::GameObject*> Categories;
  eng::GameObject* BaseShirt = nullptr;
  eng::GameObject* BaseTrousers = nullptr;

  /// The items of each category, by category and item index.
  ClothesLists items() const;
};

}  // namespace salon
