#include "game/stations/makeup/masking_color_completed.h"

#include <sstream>

#include "engine/core/log.h"
#include "game/canvas/pelsin_masking.h"
#include "game/stations/makeup/make_up_scene2.h"
#include "game/support/sound_manager.h"

namespace salon {

void MaskingColorCompleted::start() {
  chek = true;
}

salon::PelsinMasking* MaskingColorCompleted::canvas() const {
  auto* c = getComponent<salon::PelsinMasking>();
  if (!c) eng::logError("MaskingColorCompleted: no PelsinMasking on its object", &gameObject());
  return c;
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
  std::ostringstream value;
  value << per;
  eng::logInfo(value.str());
  if (!(per <= Targeted) || !chek) return;
  eng::logInfo("ho gya");
  chek = false;
  MakeUpScene2* stage = MakeUpScene2::instance;
  if (stage)
    stage->CAlllingNxtBTn();
  else
    eng::logError("MaskingColorCompleted: no makeup table is running", &gameObject());
  if (SoundManager::instance)
    SoundManager::instance->PLayParticleAndSOund();
  else
    eng::logError("MaskingColorCompleted: no sound service in the scene", &gameObject());
  if (chek1) return;
  chek1 = true;
  if (stage) stage->CalingFinalBtn();
}

}  // namespace salon
