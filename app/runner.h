#pragma once
// Runs the game: in a window, or headless with a fixed frame time, a script and screenshots.

#include "app/options.h"

namespace app {

/// Returns the process exit status (see kUsage).
int run(const Options& options);

}  // namespace app
