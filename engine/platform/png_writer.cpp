/*
 * Encodes pictures as PNG and writes them in the background. Natively, write() queues a job for
 * one worker thread, and run() encodes it in memory, replaces the file and leaves a result in
 * `done_`. In the browser the page does that work and collect() polls it. Either way the caller
 * has to call takeFinished() to get results, and only that lowers the pending count. `mutex_`
 * guards what the worker shares: the queue, the results and the two flags; `next_`, `pending_` and
 * `inPage_` are used outside it, never by the worker.
 */
#include "engine/platform/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/platform/atomic_file.h"
#include "engine/platform/preferences.h"

#ifdef __EMSCRIPTEN__
extern "C" {
// web_platform.js: the page encodes and writes; state 0 while it works, 1 written, 2 failed.
void salon_png_write(std::uint32_t job, const char* path, const std::uint8_t* rgba, int width,
                     int height);
int salon_png_state(std::uint32_t job);
char* salon_png_error(std::uint32_t job);  // malloc'd; the caller frees it
}
#endif

namespace eng {
namespace {

// An SDL_RWops that appends whatever is written to a byte vector.
struct Sink {
  std::vector<std::uint8_t>* bytes;
  Sint64 at = 0;
};

Sink& sinkOf(SDL_RWops* rw) {
  return *static_cast<Sink*>(rw->hidden.unknown.data1);
}

SDL_RWops* openSink(Sink& sink) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // Only the address is stored, so the Sink must outlive `rw`; encode keeps it on its stack until
  // saving has closed `rw`.
  rw->hidden.unknown.data1 = &sink;
  rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(sinkOf(r).bytes->size()); };
  rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
    Sink& s = sinkOf(r);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? s.at
                                                : static_cast<Sint64>(s.bytes->size());
    if (base + offset < 0) return -1;
    return s.at = base + offset;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* r, const void* data, size_t size, size_t count) -> size_t {
    Sink& s = sinkOf(r);
    const size_t n = size * count;
    const auto end = static_cast<size_t>(s.at) + n;
    // The vector grows only when the write ends past it, so a write after a seek back replaces
    // bytes in place. With 10 bytes held, `at` 8 and 4 to write, it grows to 12. A gap left by a
    // seek past the end is filled with zeros.
    if (s.bytes->size() < end) s.bytes->resize(end);
    std::memcpy(s.bytes->data() + s.at, data, n);
    s.at = static_cast<Sint64>(end);
    return count;
  };
  rw->close = [](SDL_RWops* r) -> int {
    // Frees the SDL_RWops alone; the bytes stay in the vector that encode returns.
    SDL_FreeRW(r);
    return 0;
  };
  return rw;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::encode(const RgbaImage& image, std::string& why) {
  std::vector<std::uint8_t> bytes;
  const auto count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // A zero or negative side is refused before `count`, made from the cast values, is looked at.
  // The empty vector returned here is how run() recognises a failure.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != count * 4) {
    why = "no picture to write";
    return bytes;
  }
  bool opaque = true;
  for (std::size_t i = 3; i < image.pixels.size() && opaque; i += 4)
    opaque = image.pixels[i] == 255;
  // An opaque picture goes out without its alpha channel: a quarter fewer bytes to compress.
  const int bpp = opaque ? 3 : 4;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, bpp * 8,
                                     opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    why = std::string("cannot hold the picture: ") + SDL_GetError();
    return bytes;
  }
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* src =
        &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4];
    // Source rows are packed but surface rows may be padded, so each row starts from `pitch`; one
    // copy of the whole picture could slant it.
    auto* dst = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(y) * surface->pitch;
    if (!opaque) {
      std::memcpy(dst, src, static_cast<std::size_t>(image.width) * 4);
      continue;
    }
    for (int x = 0; x < image.width; ++x, src += 4, dst += 3) std::memcpy(dst, src, 3);
  }
  Sink sink{&bytes};
  SDL_RWops* rw = openSink(sink);
  const bool ok = rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
  if (!ok) {
    why = std::string("cannot encode the picture: ") + SDL_GetError();
    // Part of a file may have been written already; it is dropped so that a failure always returns
    // empty.
    bytes.clear();
  }
  SDL_FreeSurface(surface);
  return bytes;
}

// Setting `stop_` under the lock keeps the worker from missing it between its test and its sleep.
// The join waits until the queue is drained, so destruction can take as long as the writes still
// due.
PngWriter::~PngWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::uint64_t PngWriter::write(std::string path, RgbaImage image) {
  const std::uint64_t id = next_++;
  ++pending_;
#ifdef __EMSCRIPTEN__
  salon_png_write(static_cast<std::uint32_t>(id), path.c_str(), image.pixels.data(), image.width,
                  image.height);
  inPage_.push_back({id, std::move(path)});
#else
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({id, std::move(path), std::move(image)});
    // The first picture starts the thread. It blocks on `mutex_` in run() until this scope ends,
    // and then finds the job in the queue.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
#endif
  return id;
}

void PngWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and every picture handed over is written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Marks a picture that has left the queue but has no result yet; without it waitIdle could see
    // an empty queue and return too early.
    working_ = true;
    // Encoding and the disk write run unlocked, so write() and takeFinished() need not wait for
    // them.
    lock.unlock();

    Result r{job.id, job.path, false, {}};
    const std::vector<std::uint8_t> bytes = encode(job.image, r.why);
    job.image = {};  // the pixels go before the write waits for the disk
    if (!bytes.empty()) {
      if (const int error = replaceFile(job.path, bytes.data(), bytes.size()))
        r.why = std::string("cannot write ") + job.path + ": " + std::strerror(error);
      else
        r.ok = true;
    }
    if (r.ok) Preferences::folderWritten();

    lock.lock();
    working_ = false;
    // The result is stored before the idle signal, under the same lock, so takeFinished() after
    // waitIdle() finds it.
    done_.push_back(std::move(r));
    if (queue_.empty()) idle_.notify_all();
  }
}

void PngWriter::collect() {
#ifdef __EMSCRIPTEN__
  std::erase_if(inPage_, [&](InPage& job) {
    const auto id = static_cast<std::uint32_t>(job.id);
    const int state = salon_png_state(id);
    // False keeps the job in the list for the next poll; any other state turns it into a result
    // and drops it.
    if (state == 0) return false;
    Result r{job.id, std::move(job.path), state == 1, {}};
    if (char* why = salon_png_error(id)) {
      r.why = why;
      std::free(why);
    }
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(r));
    return true;
  });
#endif
}

std::vector<PngWriter::Result> PngWriter::takeFinished() {
  collect();
  std::vector<Result> out;
  {
    std::lock_guard lock(mutex_);
    out.swap(done_);
  }
  // Pictures that are written but not yet fetched still count as pending until here.
  pending_ -= static_cast<int>(out.size());
  return out;
}

int PngWriter::pending() const {
  return pending_;
}

bool PngWriter::waitIdle() {
#ifdef __EMSCRIPTEN__
  // This branch never blocks: it polls once and returns false while jobs remain, so the caller has
  // to ask again later.
  collect();
  return inPage_.empty();
#else
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queue_.empty() && !working_; });
  return true;
#endif
}

}  // namespace eng
