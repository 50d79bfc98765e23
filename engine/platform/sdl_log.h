#pragma once
// Routes the engine log to SDL's log (stderr on the desktop, logcat on Android).

namespace eng {

/// Installs SDL's log as the engine's log sink and lets every priority through. Call once at
/// start-up, before the first line worth keeping; needs no SDL_Init.
void installSdlLog();

}  // namespace eng
