/*
 * Describes the support components to the engine's reflection and registers them, so that scene
 * files can use them. The requirements here back up code that does no checks of its own:
 * CameraPropertiesCheck, ObjToFollow and IdleHint dereference their required objects directly.
 * SoundManager's three sources carry no requirement, because its methods check them at use.
 */
#include "game/support/support_types.h"

#include "engine/reflect/reflect.h"
#include "game/support/bg_sound_controller.h"
#include "game/support/blink_effect.h"
#include "game/support/camera_properties_check.h"
#include "game/support/check_active.h"
#include "game/support/idle_hint.h"
#include "game/support/obj_to_follow.h"
#include "game/support/sound_manager.h"
#include "game/support/star_particle.h"

namespace salon {

// Listed without fields, as it has nothing for a scene to set; StarParticle below is the same.
ENG_REFLECT(BgSoundController)

ENG_REFLECT(BlinkEffect, ENG_FIELD(time))

ENG_REFLECT(CameraPropertiesCheck, ENG_FIELD(mainCam, eng::required()),
            ENG_FIELD(leftSide, eng::required()), ENG_FIELD(rightSide, eng::required()))

ENG_REFLECT(CheckActive, ENG_FIELD(Collection), ENG_FIELD(Chek))

ENG_RECORD(HintStep, ENG_FIELD(Hint, eng::required()), ENG_FIELD(When, eng::required()),
           ENG_FIELD(Offset), ENG_FIELD(Done))

ENG_REFLECT(IdleHint, ENG_FIELD(Seconds), ENG_FIELD(Steps))

ENG_REFLECT(ObjToFollow, ENG_FIELD(Obj, eng::required()))

ENG_REFLECT(SoundManager, ENG_FIELD(effectSource), ENG_FIELD(effectSource2), ENG_FIELD(loopSource),
            ENG_FIELD(buttonClick), ENG_FIELD_MIN(TaskSound, SoundManager::kRewards),
            ENG_FIELD_MIN(GreetSound, SoundManager::kRewards), ENG_FIELD_MIN(LoopSound, 6),
            ENG_FIELD_MIN(SingleSound, 2), ENG_FIELD_MIN(TaskParticles, SoundManager::kRewards),
            ENG_OP(StopLoop), ENG_OP(StopLoopForCurrent), ENG_OP(PLayParticleAndSOund),
            ENG_OP(PlayParticlesAndTaskSOundOnly), ENG_OP(FinalTaskP))

ENG_REFLECT(StarParticle)

void registerSupportTypes() {
  // Eight components are registered for nine descriptions: HintStep is a plain record inside
  // IdleHint's Steps, not a component, so it gets no call. SoundManager's reward lists must hold
  // at least kRewards entries, which covers the indexes 0 to 4 that nextReward returns.
  eng::registerType<SoundManager>();
  eng::registerType<BgSoundController>();
  eng::registerType<CameraPropertiesCheck>();
  eng::registerType<BlinkEffect>();
  eng::registerType<CheckActive>();
  eng::registerType<IdleHint>();
  eng::registerType<ObjToFollow>();
  eng::registerType<StarParticle>();
}

}  // namespace salon
