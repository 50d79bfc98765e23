/*
 * Keeps pictures in one folder and uses a strict name form as the gate: listing filters by it, and
 * removal and export refuse any other name before they build a path from it. newName makes names
 * of that form from the local time and a counter, but it reserves nothing on disk, so names handed
 * out and not yet written must come in through `taken`. Failures come back as false or an empty
 * value, mostly with a reason in `why`.
 */
#include "engine/platform/picture_folder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/core/file.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/preferences.h"

#ifdef __EMSCRIPTEN__
extern "C" int salon_download(const char* path, const char* name);  // web_platform.js
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kForm = "00000000-000000-00.png";  // '0': a digit

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

PictureFolder::PictureFolder(std::string dir) : dir_(withSlash(std::move(dir))) {}

bool PictureFolder::isPictureName(std::string_view name) {
  if (name.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    // Only the shape counts, not whether the date exists: "99999999-999999-99.png" passes, while
    // "20250314-101502-0a.png" fails at index 17, where a digit is due.
    if (kForm[i] == '0' ? !digit : name[i] != kForm[i]) return false;
  }
  return true;
}

bool PictureFolder::create(std::string& why) const {
  std::error_code ec;
  if (fs::is_directory(dir_, ec)) return true;
  fs::create_directories(dir_, ec);
  if (!ec && fs::is_directory(dir_, ec)) return true;
  why = "cannot create " + dir_ + ": " + (ec ? ec.message() : "not a folder");
  return false;
}

std::vector<std::string> PictureFolder::list() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With `ec` passed in, a missing folder or a failed step does not throw; it ends the loop, and
  // the names gathered so far are returned.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (isPictureName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), std::greater<>());
  return names;
}

std::string PictureFolder::newName(std::time_t when, const std::vector<std::string>& taken) const {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  // 15 is the length of "20250314-101502". A year of five digits would make it longer and break
  // the name form, so no name is given.
  if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) != 15) return {};
  for (int n = 0; n < 100; ++n) {
    const char tens = static_cast<char>('0' + n / 10), ones = static_cast<char>('0' + n % 10);
    std::string name = std::string(stamp) + "-" + tens + ones + ".png";
    std::error_code ec;
    // symlink_status does not follow links, so even a link that points to nothing counts as a used
    // name.
    if (std::find(taken.begin(), taken.end(), name) == taken.end() &&
        !fs::exists(fs::symlink_status(path(name), ec)))
      return name;
  }
  return {};
}

bool PictureFolder::remove(const std::string& name, std::string& why) const {
  if (!isPictureName(name)) {
    why = "not a picture name";
    return false;
  }
  std::error_code ec;
  // fs::remove returns false both on an error and when nothing was there; only an error sets `ec`,
  // which picks the message.
  if (!fs::remove(path(name), ec)) {
    why = "cannot remove " + path(name) + ": " + (ec ? ec.message() : "no such file");
    return false;
  }
  Preferences::folderWritten();
  return true;
}

std::string picturesFolder(std::string& why) {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures && fs::path(pictures).is_absolute()) return withSlash(pictures);
  const char* home = std::getenv("HOME");
  if (home && fs::path(home).is_absolute()) return withSlash(home) + "Pictures/";
  why = "no pictures folder: neither XDG_PICTURES_DIR nor HOME is an absolute path";
  return {};
}

bool PictureFolder::exportCopy(const std::string& name, const std::string& subfolder,
                               std::string& where, std::string& why) const {
  if (!isPictureName(name)) {
    why = "not a picture name";
    return false;
  }
#ifdef __EMSCRIPTEN__
  (void)subfolder;
  if (!salon_download(path(name).c_str(), name.c_str())) {
    why = "the page could not offer the download";
    return false;
  }
  where = "a download of " + name;
  return true;
#else
  // Read before the target is worked out, so an unreadable picture creates no folder.
  const std::optional<std::string> bytes = readFile(path(name));
  if (!bytes) {
    why = "cannot read " + path(name);
    return false;
  }
  const std::string root = picturesFolder(why);
  if (root.empty()) return false;
  const std::string dir = withSlash(root + subfolder);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    why = "cannot create " + dir + ": " + ec.message();
    return false;
  }
  // A copy of the same name that is already there is replaced.
  if (const int error = replaceFile(dir + name, *bytes)) {
    why = "cannot write " + dir + name + ": " + std::strerror(error);
    return false;
  }
  where = dir + name;
  return true;
#endif
}

}  // namespace eng
