#pragma once
// Paces a game in a window to the display, so that a still screen costs little: frames follow
// the display's refresh, each counted as a whole number of refresh periods of game time, and the
// loop sleeps instead of spinning.
//
// With vsync the present already waits for the display; the pacer only checks that it really
// holds the rate (a virtual X server grants vsync and ignores it) and sleeps to the refresh
// itself when it does not. Without vsync it sleeps to the refresh on a fixed schedule, so a late
// frame is made up by the next one instead of shifting every frame after it.
//
// Headless runs keep their fixed frame time and need no pacer; in the browser the page paces the
// frames (requestAnimationFrame) and the runner makes none (kBrowserPaces).

#include <functional>

namespace app {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowserPaces = true;
#else
inline constexpr bool kBrowserPaces = false;
#endif

/// The pacer's view of time: a monotonic clock in seconds and a sleep. Tests pass their own.
struct PacerClock {
  std::function<double()> now;
  std::function<void(double seconds)> sleep;
  /// std::chrono::steady_clock and std::this_thread::sleep_for.
  static PacerClock system();
};

class FramePacer {
 public:
  /// Refresh rate assumed when the display does not tell.
  static constexpr int kDefaultRefreshHz = 60;
  /// A frame after a stall (a debugger, a dragged window) counts at most this much game time.
  static constexpr double kMaxFrameTime = 0.1;
  /// Frames per check that vsync holds the rate: fewer than 3/4 of the refresh's time for them
  /// means it does not.
  static constexpr int kVsyncCheckFrames = 30;

  /// `refreshHz` of 0 or less is unknown (kDefaultRefreshHz). `vsync`: presenting waits for the
  /// display (RenderSystem::vsync()).
  FramePacer(int refreshHz, bool vsync, PacerClock clock = PacerClock::system());

  /// Game seconds for the frame about to run: the wall time since the previous frame in whole
  /// refresh periods (one while frames keep up), what the rounding leaves carried to the next,
  /// at most kMaxFrameTime. The first frame, and the first after restart(), count one period.
  float frameTime();
  /// After the frame: sleeps until the next frame is due, unless vsync holds the rate and the
  /// frame was `presented` (a frame the window showed already waited for no display).
  void waitForNextFrame(bool presented = true);
  /// The loop stood still (paused while hidden): the wait is not game time, and the schedule
  /// starts again from the next frame.
  void restart();

  double period() const { return period_; }
  /// True once the pacer sleeps to the refresh itself (no vsync, or vsync that does not hold).
  bool sleeps() const { return sleeps_; }

 private:
  bool vsyncHolds(double now);

  PacerClock clock_;
  double period_;
  bool sleeps_;
  double lastFrame_ = -1.0;  // when frameTime() was last asked; < 0 before the first frame
  double carry_ = 0.0;       // wall time not yet counted as game time (may be negative)
  double next_ = -1.0;       // when the next frame is due; < 0 when there is no schedule yet
  double checkStart_ = -1.0;
  int checkFrames_ = 0;
};

}  // namespace app
