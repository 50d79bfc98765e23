/*
 * Loads the album scene and keeps the way back in a static, so the album can ask for it without
 * holding a link.
 */
#include "game/photo/album_link.h"

#include "engine/core/runtime.h"

namespace salon {

void AlbumLink::Open() {
  // The flag is not cleared again, so a second press on this link cannot start a second load.
  if (opening_) return;
  opening_ = true;
  eng::Runtime& rt = gameObject().runtime();
  cameFrom_ = returnTo >= 0 ? returnTo : rt.activeScene().buildIndex;
  rt.loadScene(albumScene);
}

void AlbumLink::update() {
  if (button && showWith && button->activeSelf() != showWith->activeInHierarchy())
    button->SetActive(showWith->activeInHierarchy());
}

int AlbumLink::cameFrom(int fallback) {
  return cameFrom_ >= 0 ? cameFrom_ : fallback;
}

}  // namespace salon
