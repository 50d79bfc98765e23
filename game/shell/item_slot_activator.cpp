#include "game/shell/item_slot_activator.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/shell/scene_refs.h"

namespace salon {

void ItemSlotActivator::start() {
  for (size_t i = 0; i < covers.size(); ++i) {
    eng::Button* cover = covers[i];
    if (!cover) {
      eng::logError("ItemSlotActivator: covers has no entry " + std::to_string(i));
      continue;
    }
    cover->gameObject().SetActive(false);
    eng::Transform* parent = cover->transform().parent();
    shell::setEnabled<eng::Button>(parent ? &parent->gameObject() : nullptr, true,
                                   "the parent of a cover", "Button");
  }
}

}  // namespace salon
