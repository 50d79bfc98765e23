/*
 * Polls the group in each frame until a member is found active, then does nothing while Chek stays
 * set.
 */
#include "game/support/check_active.h"

#include "engine/core/log.h"
#include "game/state/game_manager.h"

namespace salon {

void CheckActive::start() {
  for (eng::Transform* child : transform().children()) Collection.push_back(&child->gameObject());
}

void CheckActive::update() {
  if (Chek) return;
  for (eng::GameObject* watched : Collection) {
    if (!watched || !watched->activeSelf()) continue;
    // There is no break, so the loop goes on through the group: two members active in this frame
    // add 2 to Counter.
    Chek = true;
    ++GameManager::Instance().Counter;
    eng::logInfo("Active" + gameObject().name);
  }
}

}  // namespace salon
