#pragma once
// Paces a game in a window to the display, so that a still screen costs little: frames follow
// the display's refresh, each counted as a whole number of refresh periods of game time, and the
// loop sleeps instead of spinning.
//
// With vsync the present already waits for the display; the pacer only checks that it really
// does: presents must come no sooner than the display's refresh. A virtual X server grants vsync
// and ignores it, and a frame that happens to take nearly a period passes for vsync there, 5 %
// too fast; the pacer then sleeps to the refresh itself. Without vsync it sleeps to the refresh
// on a fixed schedule, so a late frame is made up by the next one instead of shifting every
// frame after it.
//
// A screen at rest (engine/core/rest.h) that has stopped presenting needs no frame per refresh:
// the pacer then waits for input, at most kRestTick, so that timers still run, and a touch
// starts the next frame at once.
//
// Headless runs keep their fixed frame time and need no pacer; in the browser the page paces the
// frames (requestAnimationFrame) and the runner makes none (kBrowserPaces).

#include <functional>
#include <vector>

namespace app {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowserPaces = true;
#else
inline constexpr bool kBrowserPaces = false;
#endif

/// The pacer's view of time: a monotonic clock in seconds, a sleep, and a wait that input ends
/// early. Tests pass their own.
struct PacerClock {
  std::function<double()> now;
  std::function<void(double seconds)> sleep;
  std::function<void(double seconds)> waitForInput;
  /// std::chrono::steady_clock, std::this_thread::sleep_for and eng::Input::waitForEvent.
  static PacerClock system();
};

class FramePacer {
 public:
  /// Refresh rate assumed when the display does not tell.
  static constexpr int kDefaultRefreshHz = 60;
  /// A frame after a stall (a debugger, a dragged window) counts at most this much game time.
  static constexpr double kMaxFrameTime = 0.1;
  /// Presented frames per check that vsync holds the rate: the median time between them must
  /// be the refresh period or longer, give or take kVsyncTolerance of it.
  static constexpr int kVsyncCheckFrames = 30;
  static constexpr double kVsyncTolerance = 0.02;
  /// Frames in a row that present nothing on a screen at rest before the pacer waits for input
  /// instead, and the longest such wait.
  static constexpr int kRestFrames = 3;
  static constexpr double kRestTick = 0.1;

  /// `refreshHz` of 0 or less is unknown (kDefaultRefreshHz). `vsync`: presenting waits for the
  /// display (RenderSystem::vsync()).
  FramePacer(int refreshHz, bool vsync, PacerClock clock = PacerClock::system());

  /// Game seconds for the frame about to run: the wall time since the previous frame in whole
  /// refresh periods (one while frames keep up), what the rounding leaves carried to the next,
  /// at most kMaxFrameTime. The first frame, and the first after restart(), count one period.
  float frameTime();
  /// After the frame: sleeps until the next frame is due, unless vsync holds the rate and the
  /// frame was `presented` (a frame the window showed already waited for no display). On a
  /// screen that is `resting` and has presented nothing for kRestFrames, waits for input
  /// instead, at most kRestTick.
  void waitForNextFrame(bool presented = true, bool resting = false);
  /// The loop stood still (paused while hidden): the wait is not game time, and the schedule
  /// starts again from the next frame.
  void restart();

  double period() const { return period_; }
  /// True once the pacer sleeps to the refresh itself (no vsync, or vsync that does not hold).
  bool sleeps() const { return sleeps_; }

 private:
  bool vsyncHolds(double now);

  PacerClock clock_;
  int stillFrames_ = 0;  // frames in a row that presented nothing
  double period_;
  bool sleeps_;
  double lastFrame_ = -1.0;        // when frameTime() was last asked; < 0 before the first frame
  double carry_ = 0.0;             // wall time not yet counted as game time (may be negative)
  double next_ = -1.0;             // when the next frame is due; < 0 when there is no schedule yet
  double lastPresent_ = -1.0;      // < 0: the check starts with the next presented frame
  std::vector<double> intervals_;  // between presents, since the check started
};

}  // namespace app
