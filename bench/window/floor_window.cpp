// The floor of bench/measure_window.sh: plain SDL2 and nothing of the game. One full-screen
// opaque texture, copied and presented every frame and paced to 60 Hz by sleeping on a fixed
// schedule: the least a moving screen can cost in this window. With --still it presents once
// and then only reads its events at 60 Hz: the least a screen that presents only what changes
// can cost while it keeps a frame loop.
//
//   floor_window [--size WxH] [--still] [--no-pacing] [--frames N]
//
// --frames N ends it after N frames: with 1, the floor of the time to a first frame.
//
// SDL_RENDER_DRIVER picks the renderer as it does for the game. SIGUSR1 prints the frames run
// and presented so far; SIGTERM (or closing the window) ends it with the same line.

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

volatile std::sig_atomic_t g_report = 0;

void onReport(int) {
  g_report = 1;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1080, height = 1920;
  bool still = false, pacing = true;
  long last = -1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
        std::sscanf(argv[++i], "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
      continue;
    if (!std::strcmp(argv[i], "--still")) {
      still = true;
      continue;
    }
    if (!std::strcmp(argv[i], "--no-pacing")) {
      pacing = false;
      continue;
    }
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc && (last = std::atol(argv[++i])) > 0)
      continue;
    std::fprintf(stderr, "usage: floor_window [--size WxH] [--still] [--no-pacing] [--frames N]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 2;
  }
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 2;
  }
  SDL_GetRendererOutputSize(renderer, &width, &height);
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  std::signal(SIGUSR1, onReport);

  using Clock = std::chrono::steady_clock;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  auto next = Clock::now();
  long frames = 0, presented = 0;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    if (!still || presented == 0) {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      ++presented;
    }
    if (++frames == last) break;
    if (g_report) {
      g_report = 0;
      std::printf("floor: %ld frames, %ld presented\n", frames, presented);
      std::fflush(stdout);
    }
    if (!pacing) continue;
    next += period;
    const auto now = Clock::now();
    if (now < next)
      std::this_thread::sleep_for(next - now);
    else if (now - next > period)
      next = now;  // more than a frame behind: start the schedule again
  }
  std::printf("floor: %ld frames, %ld presented\n", frames, presented);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
