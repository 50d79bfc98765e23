/*
 * Hides each cover at start and enables the Button on the object directly above it.
 */
#include "game/shell/item_slot_activator.h"

#include "engine/core/guard.h"
#include "engine/ui/button.h"

namespace salon {

void ItemSlotActivator::start() {
  for (eng::Button* cover : covers) {
    cover->gameObject().SetActive(false);
    const eng::Transform* parent = cover->transform().parent();
    // A cover with no parent and a parent with no Button both come out as null here, and nothing
    // is enabled for that cover.
    if (auto* item =
            eng::require(parent ? parent->gameObject().getComponent<eng::Button>() : nullptr,
                         "ItemSlotActivator: the Button of a cover's parent"))
      item->setEnabled(true);
  }
}

}  // namespace salon
