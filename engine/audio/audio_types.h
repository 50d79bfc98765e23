#pragma once

namespace eng {

/// Makes the audio components usable in scene files and registers the loader of "audio:"
/// assets. Part of the app's one list of types; call it again after Assets::reset().
void registerAudioTypes();

}  // namespace eng
