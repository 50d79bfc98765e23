/*
 * Lists the AudioSource fields and operations open to reflection, then registers that type and the
 * loader of AudioClip assets.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/reflect.h"

namespace eng {

ENG_REFLECT(AudioSource, ENG_FIELD(clip), ENG_FIELD(loop), ENG_FIELD(volume),
            ENG_FIELD(playOnAwake), ENG_OP(play), ENG_OP(stop))

void registerAudioTypes() {
  registerType<AudioSource>();
  Assets::instance().registerLoader<AudioClip>(AudioClip::load);
}

}  // namespace eng
