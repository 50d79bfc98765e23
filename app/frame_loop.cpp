#include "app/frame_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "app/page.h"
#endif

namespace app {

#ifdef __EMSCRIPTEN__
namespace {

struct PageLoop {
  FrameStep step;
  FrameFinish finish;
};

void pageFrame(void* arg) {
  auto* loop = static_cast<PageLoop*>(arg);
  const double start = emscripten_get_now();
  const bool more = loop->step();
  page::stepTook(emscripten_get_now() - start);
  if (more) return;
  emscripten_cancel_main_loop();
  const std::unique_ptr<PageLoop> done(loop);
  done->finish();
}

}  // namespace

int runFrameLoop(FrameStep step, FrameFinish finish, Pace pace) {
  // fps 0: one step per animation frame of the page; no simulated infinite loop, so main returns
  // and the runtime stays alive for the steps. Unpaced steps follow each other as soon as the
  // page has handled its events.
  auto* loop = new PageLoop{std::move(step), std::move(finish)};
  emscripten_set_main_loop_arg(pageFrame, loop, 0, false);
  if (pace == Pace::Unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  return 0;
}

#else

int runFrameLoop(FrameStep step, FrameFinish finish, Pace) {
  while (step()) {
  }
  return finish();
}

#endif

}  // namespace app
