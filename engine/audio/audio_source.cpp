/*
 * Gives each source a mixer group for all its sounds and a reserved channel for its main clip.
 * One-shots borrow any free channel but join the group, so stop() silences both. Group and channel
 * are taken by ready() at the first sound that needs them; group 0 means that has not happened.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

AudioSource::~AudioSource() {
  if (group_ == 0) return;
  // The group goes first, since one-shots run on channels that releasing the reserved one would
  // not stop.
  Audio::instance().stopGroup(group_);
  Audio::instance().releaseChannel(channel_);
}

bool AudioSource::ready(const char* operation) {
  if (!isActiveAndEnabled()) {
    logWarning(std::string(operation) + ": the audio source is disabled", &gameObject());
    return false;
  }
  Audio& audio = Audio::instance();
  if (group_ == 0 && audio.open()) {
    group_ = audio.newGroup();
    channel_ = audio.reserveChannel();
  }
  return group_ != 0;
}

void AudioSource::play() {
  if (!clip || !ready("play")) return;
  // Noted here so that update() does not send the same volume again.
  appliedVolume_ = volume;
  Audio::instance().play(channel_, group_, *clip, loop, volume);
}

void AudioSource::stop() {
  if (group_ != 0) Audio::instance().stopGroup(group_);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& once) {
  if (!once) {
    logWarning("playOneShot: no clip", &gameObject());
    return;
  }
  if (ready("playOneShot")) Audio::instance().play(-1, group_, *once, false, volume);
}

bool AudioSource::isPlaying() const {
  // Looks only at the source's own channel, so a one-shot still sounding does not count.
  return clip && Audio::instance().isPlaying(channel_, *clip);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> next) {
  if (next == clip) return;
  // Must come before the assignment, as isPlaying() compares with the current clip. One-shots play
  // on.
  if (isPlaying()) Audio::instance().stopChannel(channel_);
  clip = std::move(next);
}

void AudioSource::onEnable() {
  // Runs at every enabling, not just the first.
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::update() {
  // Only a changed volume reaches the mixer, and only for the main clip; one-shots keep the volume
  // they started with.
  if (volume == appliedVolume_) return;
  appliedVolume_ = volume;
  Audio::instance().setVolume(channel_, volume);
}

}  // namespace eng
