#pragma once
// The frame loop, the one place that decides how frames follow each other. Natively it is a
// plain loop; in the browser the page owns the loop and calls one step per animation frame, so
// a step must return to it instead of blocking.

#include <functional>

namespace app {

/// What a frame of the game was.
enum class Step {
  Next,   // a frame as any other
  Still,  // the screen rests and the frame changed nothing on it
  Done,   // the game is over
};
/// One frame of the game.
using FrameStep = std::function<Step()>;
/// Runs once after the last step; returns the process exit status.
using FrameFinish = std::function<int()>;

enum class Pace {
  Display,  // a frame per refresh of the display: play in a window or a page
  Unpaced,  // frames as fast as they can be made: headless and scripted runs
};

/// Runs `step` every frame until it returns Done, then `finish`. Natively this blocks and
/// returns finish's status (a resting screen's waits are the step's own, FramePacer). In the
/// browser it returns 0 at once and the page runs the steps later, so whatever they use must be
/// owned by the two functions, not borrowed from the caller. There a screen at rest stops asking
/// for animation frames: after FramePacer::kRestFrames still frames the steps come from a timer,
/// one each FramePacer::kRestTick, until a frame changes something or input arrives.
int runFrameLoop(FrameStep step, FrameFinish finish, Pace pace = Pace::Display);

}  // namespace app
