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

enum class Pace {
  Display,  // a frame per refresh of the display: play in a window or a page
  Unpaced,  // frames as fast as they can be made: headless and scripted runs
};

/// Runs `step` every frame until it returns false, then `finish`. Natively this blocks and
/// returns finish's status. In the browser it returns 0 at once and the page runs the steps
/// later, so whatever they use must be owned by the two functions, not borrowed from the caller.
int runFrameLoop(FrameStep step, FrameFinish finish, Pace pace = Pace::Display);

}  // namespace app
