/*
 * Gives each photo a name, queues it with one writer and reports how the write ended. save() keeps
 * the name in writingNames_ until poll() has the writer's result, so a name is taken even while
 * its file is not in the folder yet. A result changes last_ only when it belongs to the latest job
 * queued.
 */
#include "game/photo/photo_book.h"

#include <algorithm>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace salon {

PhotoBook& PhotoBook::instance() {
  static PhotoBook book;
  return book;
}

eng::PictureFolder PhotoBook::folder() const {
  return eng::PictureFolder(eng::Preferences::folder() + "photos/");
}

const eng::PngLimits& PhotoBook::limits() {
  static const eng::PngLimits limits{std::uintmax_t{32} << 20, 4096, std::int64_t{8} << 20};
  return limits;
}

int PhotoBook::count() {
  poll();  // a photo written counts once, in the folder
  return static_cast<int>(folder().list().size()) + writer_.pending();
}

PhotoBook::Saved PhotoBook::save(eng::RgbaImage photo) {
  const eng::PictureFolder photos = folder();
  std::string why;
  std::string name;
  if (eng::Preferences::folder().empty())
    why = "there is no preference folder to keep it in";
  else if (photos.create(why) && (name = photos.newName(std::time(nullptr), writingNames_)).empty())
    why = "a hundred photos this second already";
  if (name.empty()) {
    eng::logError("photo: not kept: " + why + "; every photo kept before is still there");
    return last_ = Saved::Failed;
  }
  // The next save hands this list to newName(), which cannot learn of an unfinished photo from the
  // folder alone.
  writingNames_.push_back(name);
  lastJob_ = writer_.write(photos.path(name), std::move(photo));
  return last_ = Saved::Writing;
}

void PhotoBook::poll() {
  for (const eng::PngWriter::Result& r : writer_.takeFinished()) {
    const std::string name = r.path.substr(r.path.find_last_of('/') + 1);
    std::erase(writingNames_, name);
    if (r.ok)
      eng::logInfo("photo: kept " + name);
    else
      eng::logError("photo: not kept: " + r.why + "; every photo kept before is still there");
    // An older photo that finishes after a newer save gets its log line but leaves last_ at
    // Writing.
    if (r.job == lastJob_) last_ = r.ok ? Saved::Written : Saved::Failed;
  }
}

void PhotoBook::finishWriting() {
  // Waiting comes first, so that poll() finds every result ready.
  writer_.waitIdle();
  poll();
}

}  // namespace salon
