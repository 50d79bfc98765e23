/*
 * Drives SDL_mixer through one shared object. The device opens lazily: reserving a channel,
 * playing and muting go through open(), while the other calls do nothing until it has succeeded.
 * Mute acts on the master volume and leaves channels running; pause is a flag that also holds back
 * sounds started later. A flag per mixer channel separates those owned by a source from those that
 * freeChannel() may hand out for a single sound.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"

namespace eng {
namespace {

constexpr const char* kMutedKey = "Muted";
constexpr int kInitialChannels = 16;

// Maps 0..1 to the mixer's range, so 0.5 gives 64 of 128. The negated test also sends NaN to 0,
// which a plain "volume <= 0" would let through to the cast.
int mixVolume(float volume) {
  if (!(volume > 0.0f)) return 0;
  return volume >= 1.0f ? MIX_MAX_VOLUME : static_cast<int>(volume * MIX_MAX_VOLUME);
}

// The mixer marks a channel paused with the tick count, so a pause in the first millisecond
// after SDL started would be lost.
void pause(int channel) {
  if (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(channel);
}

}  // namespace

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

Audio::Audio() {
  Input::addPauseListener([this](bool value) { setPaused(value); });
  Input::addEventListener([this](const SDL_Event& e) {
    // Key repeats are skipped, or holding M down would flip the mute over and over.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_m) toggleMute();
  });
}

bool Audio::open() {
  // A failure is remembered as well, so a machine without sound does not retry and log for each
  // clip; close() clears this.
  if (tried_) return available_;
  tried_ = true;
  muted_ = Preferences::instance().getFloat(kMutedKey) != 0.0f;
  subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!subsystem_ || Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logWarning(std::string("audio: no device, running silent: ") + SDL_GetError());
    return false;
  }
  // Only a warning: without the OGG decoder the device still opens and WAV files play.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    logWarning(std::string("audio: no OGG decoder: ") + Mix_GetError());
  available_ = true;
  // Sized by the count the mixer reports, not the one asked for, so every index is a real channel.
  reserved_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), false);
  Mix_MasterVolume(muted_ ? 0 : MIX_MAX_VOLUME);
  if (paused_) pause(-1);
  return true;
}

void Audio::close() {
  if (available_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
  }
  // Tested apart from available_, because the subsystem may have started although opening the
  // mixer failed.
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  tried_ = available_ = subsystem_ = false;
  reserved_.clear();
}

void Audio::setMuted(bool value) {
  open();
  muted_ = value;
  Preferences::instance().setFloat(kMutedKey, value ? 1.0f : 0.0f);
  if (available_) Mix_MasterVolume(value ? 0 : MIX_MAX_VOLUME);
}

void Audio::setPaused(bool value) {
  if (paused_ == value) return;
  paused_ = value;
  // Without a device the flag is still kept, and play() reads it once sounds can start.
  if (!available_) return;
  if (value)
    pause(-1);
  else
    Mix_Resume(-1);
}

// Takes the first idle unreserved channel, and only when there is none asks the mixer for more. A
// paused channel counts as playing, so its sound is not replaced.
int Audio::freeChannel() {
  for (size_t i = 0; i < reserved_.size(); ++i)
    if (!reserved_[i] && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  const size_t first = reserved_.size();
  if (first >= static_cast<size_t>(kMaxChannels)) {
    if (!reportedFull_) logWarning("audio: all channels busy; further sounds are dropped");
    reportedFull_ = true;
    return -1;
  }
  // Doubles from 16 to 32 to 64 and then stops. The old count is the index of the first new
  // channel, which is returned if the mixer really grew.
  const int grown = std::min(static_cast<int>(first) * 2, kMaxChannels);
  reserved_.resize(static_cast<size_t>(Mix_AllocateChannels(grown)), false);
  return first < reserved_.size() ? static_cast<int>(first) : -1;
}

int Audio::reserveChannel() {
  if (!open()) return -1;
  const int channel = freeChannel();
  if (channel >= 0) reserved_[static_cast<size_t>(channel)] = true;
  return channel;
}

void Audio::releaseChannel(int channel) {
  if (!available_ || channel < 0) return;
  Mix_HaltChannel(channel);
  // Back to the default group, so that halting the old owner's group no longer reaches this
  // channel.
  Mix_GroupChannel(channel, -1);
  reserved_[static_cast<size_t>(channel)] = false;
}

int Audio::play(int channel, int group, const AudioClip& clip, bool loop, float volume) {
  if (!open() || !clip.chunk()) return -1;
  if (channel < 0) channel = freeChannel();
  if (channel < 0) return -1;
  // Group and volume stay on a channel from its previous sound, so both are set before the new one
  // starts.
  Mix_GroupChannel(channel, group);
  Mix_Volume(channel, mixVolume(volume));
  if (Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) < 0) {
    logWarning("audio: cannot play " + clip.name() + ": " + Mix_GetError());
    return -1;
  }
  // Starting a sound clears the channel's own pause mark, so it has to be set again.
  if (paused_) pause(channel);
  return channel;
}

void Audio::stopChannel(int channel) {
  if (available_ && channel >= 0) Mix_HaltChannel(channel);
}

void Audio::stopGroup(int group) {
  if (available_) Mix_HaltGroup(group);
}

bool Audio::isPlaying(int channel, const AudioClip& clip) const {
  // The mixer still reports a channel's last chunk after it has ended, so the chunk comparison
  // alone would not do.
  return available_ && channel >= 0 && clip.chunk() && Mix_Playing(channel) &&
         Mix_GetChunk(channel) == clip.chunk();
}

void Audio::setVolume(int channel, float volume) {
  if (available_ && channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

}  // namespace eng
