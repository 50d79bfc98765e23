/*
 * Adds AudioSource to the type registry and AudioClip::load to the asset loaders.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"

namespace eng {

void registerAudioTypes() {
  registerType<AudioSource>();
  Assets::instance().registerLoader<AudioClip>(AudioClip::load);
}

}  // namespace eng
