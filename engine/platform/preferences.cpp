/*
 * Keeps floats and strings in an in-memory map and mirrors them to one JSON file. The first call
 * of instance() loads that file; reads then come from the map alone, and each accepted change
 * rewrites the whole file at once. The folder is separate shared state behind a mutex, found
 * through SDL on first need unless setFolder() has chosen one. When load() cannot take over every
 * key, it tries to rename the file aside before save() writes a new one.
 */
#include "engine/platform/preferences.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/file.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

#ifdef __EMSCRIPTEN__
extern "C" void salon_storage_written();  // web_platform.js
#endif

namespace eng {
namespace {

constexpr const char* kFileName = "preferences.json";

struct FolderState {
  std::mutex mutex;
  std::string dir;
  bool resolved = false;
};

FolderState& folderState() {
  static FolderState state;
  return state;
}

// An empty name stays empty because that means "no folder"; adding the slash would turn it into
// the root directory. "saves" becomes "saves/", and "saves/" is left as it is.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// A bad file is evidence worth keeping: it goes to the first free "<file>.corrupt-N".
std::string moveAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::rename(path, target, ec);
    return ec ? std::string() : target;
  }
  return {};
}

}  // namespace

// Hands out the store without loading it, so setFolder() can choose the folder first and load
// once, instead of reading the default folder's file through instance().
Preferences& Preferences::storage() {
  static Preferences prefs;
  return prefs;
}

Preferences& Preferences::instance() {
  Preferences& prefs = storage();
  if (!prefs.loaded_) prefs.load();
  return prefs;
}

std::string Preferences::folder() {
  FolderState& state = folderState();
  std::lock_guard lock(state.mutex);
  if (!state.resolved) {
    // Set before SDL is asked, so a failure is not retried and its warning appears once; the
    // folder then stays empty.
    state.resolved = true;
    if (char* path = SDL_GetPrefPath("SparkleSalon", "SparkleSalon")) {
      state.dir = withSlash(path);
      SDL_free(path);
    } else {
      logWarning(std::string("preferences: no preference folder: ") + SDL_GetError());
    }
  }
  return state.dir;
}

void Preferences::setFolder(const std::string& dir) {
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) logError("preferences: cannot create folder " + dir + ": " + ec.message());
  {
    // The lock must end with this block: load() below reaches folder(), which takes the same
    // mutex, and a std::mutex locked twice by one thread deadlocks.
    FolderState& state = folderState();
    std::lock_guard lock(state.mutex);
    state.dir = withSlash(dir);
    state.resolved = true;
  }
  storage().load();
}

std::string Preferences::filePath() const {
  std::string dir = folder();
  return dir.empty() ? dir : dir + kFileName;
}

void Preferences::reload() {
  load();
}

Preferences::TextRead Preferences::loadText(std::string_view text) {
  values_.clear();
  TextRead result;
  std::string error;
  const std::optional<nlohmann::json> doc = parseJson(text, error);
  result.usable = doc && doc->is_object();
  if (!result.usable) return result;
  // Each key is judged alone. With {"volume": 0.5, "name": "x", "list": []} the first two are
  // stored as a float and a string, and "list" goes to `refused` with its reason.
  for (auto& [key, value] : doc->items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (std::optional<float> f = readJson<float>(value, error)) {
      values_[key] = *f;
    } else {
      result.refused.push_back("\"" + key + "\": " + error);
    }
  }
  return result;
}

std::string Preferences::text() const {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values_) {
    // The float is widened to a double, which is exact: 0.1f is written as 0.10000000149011612 and
    // narrows back to the same float.
    if (auto* f = std::get_if<float>(&value))
      doc[key] = *f;
    else
      doc[key] = std::get<std::string>(value);
  }
  // A string the game set need not be valid UTF-8; the file must stay readable JSON.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Preferences::load() {
  values_.clear();
  // Set even when there turns out to be no file, so instance() does not look for one again on
  // every call.
  loaded_ = true;
  const std::string path = filePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;

  // A file that cannot be read leaves a default TextRead, whose `usable` is false, and so takes
  // the same path as a corrupt one.
  const std::optional<std::string> content = readFile(path);
  const TextRead read = content ? loadText(*content) : TextRead{};
  if (read.usable && read.refused.empty()) return;

  const std::string aside = moveAside(path);
  const std::string kept = aside.empty() ? ", could not move it aside" : ", moved to " + aside;
  if (!read.usable) {
    values_.clear();
    logError("preferences: corrupt or unreadable file " + path + kept + "; starting empty");
    return;
  }
  for (const std::string& why : read.refused)
    logError("preferences: " + path + ": key " + why + "; left out, the other keys kept" + kept);
  // The original has been moved away, so without this write the keys that were kept would be
  // missing at the next launch.
  save();
}

void Preferences::save() const {
  const std::string path = filePath();
  if (path.empty()) return;
  if (int error = replaceFile(path, text()))
    logError("preferences: could not write " + path + ": " + std::strerror(error));
  else
    folderWritten();
}

void Preferences::folderWritten() {
#ifdef __EMSCRIPTEN__
  salon_storage_written();
#endif
}

float Preferences::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* f = std::get_if<float>(&it->second);
  return f ? *f : fallback;
}

void Preferences::setFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity: the library would write null, which the next load would refuse.
  if (!std::isfinite(value)) {
    logError("preferences: \"" + std::string(key) + "\": " + std::to_string(value) +
             " cannot be stored; the key keeps what it had");
    return;
  }
  values_.insert_or_assign(std::string(key), value);
  save();
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : std::string(fallback);
}

void Preferences::setString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  save();
}

// True for either type, so getFloat() can still return its fallback for a key that exists but
// holds a string.
bool Preferences::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  save();
}

}  // namespace eng
