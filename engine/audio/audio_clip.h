#pragma once
// A sound decoded into memory (WAV or OGG), shared through the asset catalogue as "audio:name".

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/reflect/asset_kind.h"

struct Mix_Chunk;

namespace eng {

class AudioClip {
 public:
  /// Takes ownership of `chunk`, which may be null when there is no audio device: such a clip
  /// is a valid asset that plays silently.
  AudioClip(std::string name, Mix_Chunk* chunk);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  /// Seconds at the device's rate; 0 for a silent clip.
  float length() const;
  Mix_Chunk* chunk() const { return chunk_; }

  /// Decodes a catalogue entry ({"file": "sounds/click.ogg"}); a catalogue loader. None when
  /// the file is missing, unreadable or cannot be decoded, with what is wrong in `why`.
  static std::shared_ptr<AudioClip> load(const std::string& name, const nlohmann::json& entry,
                                         std::string& why);

 private:
  std::string name_;
  Mix_Chunk* chunk_;
};

template <>
struct AssetKind<AudioClip> {
  static constexpr const char* name = "audio";
};

}  // namespace eng
