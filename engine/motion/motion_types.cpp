/*
 * Describes the motion components, and the clip and burst structs they hold, to the reflection
 * layer field by field; registerMotionTypes() then registers the two components as types.
 */
#include "engine/motion/motion_types.h"

#include "engine/motion/object_animation.h"
#include "engine/motion/particle_effect.h"
#include "engine/reflect/reflect.h"

namespace eng {

// Repeats the enumerators declared in object_animation.h; a new motion needs its name here as well
// as a case in both switches of ObjectAnimation.
ENG_ENUM(AnimationMotion, Bob, Wiggle, Pulse, Swing, Spin)

ENG_RECORD(AnimationClip, ENG_FIELD(motion), ENG_FIELD(amplitude), ENG_FIELD(period),
           ENG_FIELD(phase))

ENG_REFLECT(ObjectAnimation, ENG_FIELD(clips), ENG_OP(reset))

ENG_RECORD(ParticleBurst, ENG_FIELD(time), ENG_FIELD(count))

ENG_REFLECT(ParticleEffect, ENG_FIELD(playOnAwake), ENG_FIELD(loop), ENG_FIELD(duration),
            ENG_FIELD(emissionRate), ENG_FIELD(bursts), ENG_FIELD(maxParticles),
            ENG_FIELD(lifetime), ENG_FIELD(startSpeed), ENG_FIELD(direction), ENG_FIELD(spread),
            ENG_FIELD(gravity), ENG_FIELD(startSize), ENG_FIELD(endSize), ENG_FIELD(startColor),
            ENG_FIELD(endColor), ENG_FIELD(speedVariation), ENG_FIELD(sizeVariation),
            ENG_FIELD(emitArea), ENG_FIELD(tints), ENG_FIELD(wobble), ENG_FIELD(wobbleRate),
            ENG_FIELD(twinkle), ENG_FIELD(twinkleRate), ENG_FIELD(seed), ENG_FIELD(sprite),
            ENG_FIELD(sortingLayerName), ENG_FIELD(sortingOrder), ENG_OP(play), ENG_OP(stop))

void registerMotionTypes() {
  // The clip and burst structs are not registered here, being values inside these components.
  registerType<ObjectAnimation>();
  registerType<ParticleEffect>();
}

}  // namespace eng
