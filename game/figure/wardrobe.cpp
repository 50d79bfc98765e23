/*
 * Builds the item lists from the scene hierarchy at each call; a look's kept indices therefore
 * depend on the order of Categories and of their children.
 */
#include "game/figure/wardrobe.h"

#include "engine/core/game_object.h"

namespace salon {

ClothesLists Wardrobe::items() const {
  ClothesLists lists;
  for (const eng::GameObject* category : Categories) {
    std::vector<eng::GameObject*>& items = lists.emplace_back();
    for (eng::Transform* item : category->transform().children())
      items.push_back(&item->gameObject());
  }
  return lists;
}

}  // namespace salon
