#pragma once
// PNG files written off the frame. write() hands a picture over and returns at once; a worker
// thread encodes it and writes the file whole or not at all (atomic_file.h), one picture after
// another in the order given. In the browser, which has no threads here, the page encodes it
// (the canvas's own PNG encoder, which runs beside the page's script), writes it to the game's
// file system and waits until the folder is back in IndexedDB: a picture the site's storage has no
// room for (its quota) is not written, one that IndexedDB refuses all the same is removed again,
// and both are reported as not written.
//
//   eng::PngWriter writer;
//   const auto job = writer.write(folder + "a.png", std::move(image));
//   ...each frame: for (const auto& r : writer.takeFinished()) if (!r.ok) log(r.why);
//
// Main thread only (the worker is its own business). Destroying the writer waits for every
// picture handed over, so a picture taken just before quitting is still written.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/png_file.h"

namespace eng {

class PngWriter {
 public:
  struct Result {
    std::uint64_t job = 0;
    std::string path;
    bool ok = false;
    std::string why;  // when not ok: what failed, in a few words
  };

  PngWriter() = default;
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  /// Writes `image` to `path` as a PNG (RGB when every pixel is opaque). Returns the job's id.
  std::uint64_t write(std::string path, RgbaImage image);
  /// Jobs finished since the last call, in the order they were handed over.
  std::vector<Result> takeFinished();
  /// Jobs handed over and not yet taken by takeFinished.
  int pending() const;
  /// Waits until no job is pending, natively; in the browser it cannot wait and only reports
  /// whether none is. For tests and tools.
  bool waitIdle();

  /// The PNG bytes of `image`, as the worker writes them; empty, with `why`, on failure.
  static std::vector<std::uint8_t> encode(const RgbaImage& image, std::string& why);

 private:
  struct Job {
    std::uint64_t id;
    std::string path;
    RgbaImage image;
  };
  void run();
  void collect();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job or the end
  std::condition_variable idle_;  // waitIdle: the queue ran dry
  std::deque<Job> queue_;
  bool working_ = false;  // the worker holds a job
  std::vector<Result> done_;
  struct InPage {
    std::uint64_t id;
    std::string path;
  };
  std::vector<InPage> inPage_;  // browser: jobs the page is encoding
  std::uint64_t next_ = 1;
  int pending_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace eng
