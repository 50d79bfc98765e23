/*
 * Turns the canvas's coverage reports into one reward per arming. The subscription follows the
 * component's enabled state, and koibnaam() filters each report through chek, then uses chek1 to
 * decide whether the area still has to be counted.
 */
#include "game/stations/makeup/masking_color_completed.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "game/canvas/pelsin_masking.h"
#include "game/stations/makeup/make_up_scene2.h"
#include "game/support/sound_manager.h"

namespace salon {

void MaskingColorCompleted::start() {
  chek = true;
}

PelsinMasking* MaskingColorCompleted::canvas() const {
  return eng::require(getComponent<PelsinMasking>(), "MaskingColorCompleted: its PelsinMasking");
}

void MaskingColorCompleted::onEnable() {
  if (auto* c = canvas())
    c->OnPrecentageAlphaChange.subscribe(*this, &MaskingColorCompleted::koibnaam);
}

void MaskingColorCompleted::onDisable() {
  if (auto* c = canvas())
    c->OnPrecentageAlphaChange.unsubscribe(*this, &MaskingColorCompleted::koibnaam);
}

void MaskingColorCompleted::koibnaam(float per) {
  eng::logInfo(eng::numberText(per));
  // The negated comparison also turns away a NaN report. With Targeted at -20, a report of -19.5
  // returns here and -20 goes on.
  if (!(per <= Targeted) || !chek) return;
  eng::logInfo("ho gya");
  // Disarmed first, so later reports below the target stay silent until BtnCall() sets chek again.
  chek = false;
  MakeUpScene2* stage = eng::require(MakeUpScene2::instance, "MaskingColorCompleted: MakeUpScene2");
  if (stage) stage->CAlllingNxtBTn();
  if (SoundManager* sound = SoundManager::get()) sound->PLayParticleAndSOund();
  if (chek1) return;
  chek1 = true;
  if (stage) stage->CalingFinalBtn();
}

}  // namespace salon
