/*
 * Listens to the coverage reports of the mask canvas beside it and turns two thresholds into stage
 * progress. Enabling subscribes koibnaam and disabling unsubscribes it; chek and chek1 each let
 * one target fire once per arming.
 */
#include "game/stations/spa/terynaam.h"

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "game/canvas/pelsin_masking.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/support/sound_manager.h"

namespace salon {

namespace {

PelsinMasking* canvasOf(const eng::Component& watcher) {
  return eng::require(watcher.getComponent<PelsinMasking>(), "terynaam: its PelsinMasking");
}

void reward() {
  if (SoundManager* sound = SoundManager::get()) sound->PLayParticleAndSOund();
}

}  // namespace

// Until this has run chek is false, so a report heard earlier cannot fire the first target.
void terynaam::start() {
  chek = true;
}

void terynaam::onEnable() {
  if (auto* canvas = canvasOf(*this))
    canvas->OnPrecentageAlphaChange.subscribe(*this, &terynaam::koibnaam);
}

// Looks the canvas up without eng::require, so a missing one is passed over quietly here; onEnable
// has already asked for it.
void terynaam::onDisable() {
  if (auto* canvas = getComponent<PelsinMasking>())
    canvas->OnPrecentageAlphaChange.unsubscribe(*this, &terynaam::koibnaam);
}

void terynaam::koibnaam(float per) {
  eng::logInfo(eng::numberText(per));
  if (per <= kMaskOn && chek) {
    eng::logInfo("ho gya");
    // Cleared before the canvas and the stage are called, so a report that those calls might raise
    // cannot enter this branch again.
    chek = false;
    if (auto* canvas = canvasOf(*this)) {
      canvas->ClearImageWithImage();
      canvas->enableTouch = true;
    }
    if (MakeUpScene* stage = MakeUpScene::running("terynaam")) stage->side1MaskDone();
    reward();
  } else if (per >= kWashedOff && chek1) {
    if (MakeUpScene* stage = MakeUpScene::running("terynaam")) stage->AllDone();
    chek1 = false;
    if (auto* canvas = canvasOf(*this)) canvas->ClearImageWithAlphaZero();
    reward();
  }
}

}  // namespace salon
