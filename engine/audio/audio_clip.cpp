/*
 * Turns a catalogue entry into a shared sound and frees the decoded chunk with the clip. Loading
 * goes in a fixed order: read the file name, resolve its path, check the file, then decode if the
 * audio device is open. A step that fails returns null and leaves its reason in `why`.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include "engine/audio/audio.h"
#include "engine/core/json_read.h"
#include "engine/reflect/assets.h"

namespace eng {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

float AudioClip::length() const {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk_ || !Mix_QuerySpec(&frequency, &format, &channels)) return 0.0f;
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  // alen counts bytes, so 176400 bytes of 16-bit stereo (4 bytes a frame) at 44100 Hz give 1
  // second.
  return static_cast<float>(chunk_->alen) / static_cast<float>(bytesPerFrame * frequency);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& name, const nlohmann::json& entry,
                                           std::string& why) {
  // Stays empty when the entry is no object or lacks the key; a value of the wrong kind fills it,
  // and that detail is added to `why`.
  std::string error;
  const std::optional<std::string> file = entry.is_object() && entry.contains("file")
                                              ? readJson<std::string>(entry["file"], error)
                                              : std::nullopt;
  if (!file || file->empty()) {
    why = "the entry has no \"file\"" + (error.empty() ? "" : ": " + error);
    return nullptr;
  }
  const std::string path = Assets::instance().path(*file);
  // Checked first, device or not: the mixer reports a missing file as one it cannot decode.
  why = Assets::fileProblem(path);
  if (!why.empty()) return nullptr;
  // Nothing can decode without a device; an existing file still makes a (silent) clip.
  if (!Audio::instance().open()) return std::make_shared<AudioClip>(name, nullptr);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    why = "cannot decode \"" + path + "\": " + Mix_GetError();
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, chunk);
}

}  // namespace eng
