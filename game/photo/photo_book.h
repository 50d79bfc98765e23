#pragma once
// The child's photos: PNG files in a "photos" folder beside the preferences (so --prefs-dir and
// the tests keep them apart), written off the frame by one PNG writer for the whole run, so a
// photo still being written when its scene goes is written all the same. Every photo has the
// same size, whatever the window's shape, and the folder keeps at most kMaxPhotos of them.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/picture_folder.h"
#include "engine/platform/png_file.h"
#include "engine/platform/png_writer.h"

namespace salon {

/// A tablet's portrait picture.
inline constexpr int kPhotoWidth = 1080;
inline constexpr int kPhotoHeight = 1440;
/// Past this the camera shows a full album and takes no more: a grown-up makes room in the
/// album. Nothing the child kept is ever replaced on its own.
inline constexpr int kMaxPhotos = 200;

class PhotoBook {
 public:
  static PhotoBook& instance();

  /// The folder of the preference folder of the moment.
  eng::PictureFolder folder() const;
  /// What the album reads: a photo is far below these; anything past them is not one.
  static const eng::PngLimits& limits();

  /// Photos in the folder (by name: what each holds is the album's to check) and photos being
  /// written.
  int count();
  bool full() { return count() >= kMaxPhotos; }

  enum class Saved { Nothing, Writing, Written, Failed };
  /// Hands a photo of kPhotoWidth x kPhotoHeight to the writer. Failed (with its one line) when
  /// the folder cannot be made; a failure of the write itself comes through poll().
  Saved save(eng::RgbaImage photo);
  /// Takes what the writer finished: a line for each photo written or not.
  void poll();
  /// What became of the latest save.
  Saved lastSave() const { return last_; }
  int writing() const { return writer_.pending(); }
  /// Waits for every photo being written (scripts and tests, which must see the same thing on
  /// every run); then polls.
  void finishWriting();

 private:
  PhotoBook() = default;

  eng::PngWriter writer_;
  std::vector<std::string> writingNames_;
  std::uint64_t lastJob_ = 0;
  Saved last_ = Saved::Nothing;
};

}  // namespace salon
