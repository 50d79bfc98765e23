#pragma once
// The frame loop, the one place that decides how frames follow each other. Natively it is a
// plain loop; in the browser the page owns the loop and calls one step per animation frame, so
// a step must return to it instead of blocking.

#include <functional>

namespace app {

/// One frame of the game; false once the game is over.
using FrameStep = std::function<bool()>;
/// Runs once after the last step; returns the process exit status.
using FrameFinish = std::function<int()>;

/// Runs `step` every frame until it returns false, then `finish`. Natively this blocks and
/// returns finish's status. In the browser it returns 0 at once and the page runs the steps
/// later, so whatever they use must be owned by the two functions, not borrowed from the caller.
int runFrameLoop(FrameStep step, FrameFinish finish);

}  // namespace app
