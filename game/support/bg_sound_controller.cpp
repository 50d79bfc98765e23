/*
 * Keeps one music object through a static pointer: the first to be created claims it, and later
 * ones destroy themselves.
 */
#include "game/support/bg_sound_controller.h"

#include "engine/core/runtime.h"

namespace salon {

void BgSoundController::onCreate() {
  if (instance && instance != this) {
    gameObject().runtime().destroy(gameObject());
    return;
  }
  instance = this;
  gameObject().runtime().dontDestroyOnLoad(gameObject());
}

// A surplus copy comes through here too, but is not `instance`, so the pointer to the playing one
// survives.
void BgSoundController::onDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace salon
