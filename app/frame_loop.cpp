#include "app/frame_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cmath>
#include <memory>

#include "app/frame_pacer.h"
#include "app/page.h"
#endif

namespace app {

#ifdef __EMSCRIPTEN__
namespace {

struct PageLoop {
  FrameStep step;
  FrameFinish finish;
  bool paced = true;     // by animation frames (Pace::Display)
  int still = 0;         // still frames in a row
  bool ticking = false;  // resting: steps come from a timer
};
PageLoop* g_loop = nullptr;

// Back to a step per animation frame, the next one at once.
void stopTicking() {
  if (!g_loop || !g_loop->ticking) return;
  g_loop->ticking = false;
  g_loop->still = 0;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  // Pausing and resuming drops the timer's step already planned and plans the next now.
  emscripten_pause_main_loop();
  emscripten_resume_main_loop();
}

void pageFrame(void* arg) {
  auto* loop = static_cast<PageLoop*>(arg);
  const double start = emscripten_get_now();
  const Step step = loop->step();
  page::stepTook(emscripten_get_now() - start);
  if (step != Step::Done) {
    if (!loop->paced) return;
    loop->still = step == Step::Still ? loop->still + 1 : 0;
    if (step == Step::Next && loop->ticking) {
      stopTicking();
    } else if (!loop->ticking && loop->still >= FramePacer::kRestFrames) {
      loop->ticking = true;
      emscripten_set_main_loop_timing(
          EM_TIMING_SETTIMEOUT, static_cast<int>(std::lround(FramePacer::kRestTick * 1000.0)));
    }
    return;
  }
  emscripten_cancel_main_loop();
  g_loop = nullptr;
  const std::unique_ptr<PageLoop> done(loop);
  done->finish();
}

}  // namespace

// The page calls this on any input (app/web/pre.js): a resting screen answers on the next
// animation frame, not on its timer's next step.
extern "C" EMSCRIPTEN_KEEPALIVE void salon_page_wake() {
  stopTicking();
}

int runFrameLoop(FrameStep step, FrameFinish finish, Pace pace) {
  // fps 0: one step per animation frame of the page; no simulated infinite loop, so main returns
  // and the runtime stays alive for the steps. Unpaced steps follow each other as soon as the
  // page has handled its events.
  auto* loop = new PageLoop{std::move(step), std::move(finish), pace == Pace::Display};
  g_loop = loop;
  emscripten_set_main_loop_arg(pageFrame, loop, 0, false);
  if (pace == Pace::Unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  return 0;
}

#else

int runFrameLoop(FrameStep step, FrameFinish finish, Pace) {
  while (step() != Step::Done) {
  }
  return finish();
}

#endif

}  // namespace app
