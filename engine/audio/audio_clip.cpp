#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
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
  return static_cast<float>(chunk_->alen) / static_cast<float>(bytesPerFrame * frequency);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& name, const nlohmann::json& entry) {
  std::string error;
  const std::optional<std::string> file = entry.is_object() && entry.contains("file")
                                              ? readJson<std::string>(entry["file"], error)
                                              : std::nullopt;
  if (!file || file->empty()) {
    logWarning("audio: " + name + ": the entry has no \"file\"" + (error.empty() ? "" : ": ") +
               error);
    return nullptr;
  }
  const std::string path = Assets::instance().path(*file);
  if (!Audio::instance().open()) {
    // Nothing can decode without a device; an existing file still makes a (silent) clip.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
      return std::make_shared<AudioClip>(name, nullptr);
    logWarning("audio: " + name + ": no file \"" + path + "\"");
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    logWarning("audio: " + name + ": cannot decode \"" + path + "\": " + Mix_GetError());
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, chunk);
}

}  // namespace eng
