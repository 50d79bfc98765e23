#pragma once
// A folder of PNG pictures that the game takes, named by the local time each was taken:
// "20250314-101502-00.png" (date, time, a number for pictures of the same second). Those names
// sort by time, so the folder lists newest first without reading a file. Only such names are
// ever listed, removed or copied: a name from the folder never becomes any other path.
//
// Main thread only.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PictureFolder {
 public:
  /// `dir` with or without a trailing '/'; nothing is created until create().
  explicit PictureFolder(std::string dir);

  /// Exactly the form above.
  static bool isPictureName(std::string_view name);

  /// With a trailing '/'.
  const std::string& dir() const { return dir_; }
  /// `dir() + name`; `name` must be a picture name.
  std::string path(const std::string& name) const { return dir_ + name; }
  /// Makes the folder when it is missing; false, with `why`, when it cannot.
  bool create(std::string& why) const;

  /// The picture names in the folder, newest first; every other entry (a temporary file of a
  /// write in progress, anything else) is passed over. Empty when the folder is missing. What
  /// each holds is for the reader to check (png_file.h).
  std::vector<std::string> list() const;
  /// A name for a picture taken at `when` that neither a file in the folder nor `taken` has;
  /// empty when all hundred of that second are used.
  std::string newName(std::time_t when, const std::vector<std::string>& taken = {}) const;
  /// Removes one picture; false, with `why`, when it cannot (or `name` is not a picture name).
  bool remove(const std::string& name, std::string& why) const;

  /// Puts a copy of one picture outside the game, where the person who plays can find it:
  /// natively into "<pictures>/<subfolder>/<name>", <pictures> being $XDG_PICTURES_DIR or else
  /// $HOME/Pictures (only an absolute path counts), written whole; in the browser a download of
  /// the file. `where` says where it went; false, with `why`, when it could not.
  bool exportCopy(const std::string& name, const std::string& subfolder, std::string& where,
                  std::string& why) const;

 private:
  std::string dir_;
};

/// The folder for the player's pictures as exportCopy chooses it; empty, with `why`, when the
/// environment names none.
std::string picturesFolder(std::string& why);

}  // namespace eng
