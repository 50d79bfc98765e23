/*
 * Turns "kind:name" requests into shared assets. Catalogue entries are merged first, a loader per
 * kind is looked up on demand, and the result is cached under the pair of kind and name. Failures
 * are remembered as well, so a broken asset costs one attempt until a catalogue supplies its entry
 * again. Loaders may ask for further assets, and a running count of misses tells the outer request
 * whether an inner one has already reported the trouble.
 */
#include "engine/reflect/assets.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/file.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace eng {

Assets& Assets::instance() {
  static Assets assets;
  return assets;
}

std::string Assets::path(const std::string& relative) const {
  // Empty and absolute paths pass through unchanged; with root "assets", "art/a.png" becomes
  // "assets/art/a.png".
  if (relative.empty() || relative[0] == '/') return relative;
  return root_ + "/" + relative;
}

bool Assets::loadCatalogue(const std::string& file) {
  const std::optional<std::string> text = readFile(file);
  if (!text) {
    logError("assets: cannot read catalogue \"" + file + "\"");
    return false;
  }
  return loadCatalogueText(*text, file);
}

bool Assets::loadCatalogueText(const std::string& text, const std::string& origin) {
  std::string error;
  const std::optional<nlohmann::json> doc = parseJson(text, error);
  if (!doc || !doc->is_object()) {
    logError("assets: " + origin + ": " + (doc ? "expected {\"kind\": {\"name\": {...}}}" : error));
    return false;
  }
  // A malformed kind turns the result false but does not stop the merge, so the other kinds are
  // still usable.
  bool ok = true;
  for (auto& [kind, items] : doc->items()) {
    if (!items.is_object()) {
      logError("assets: " + origin + ": kind \"" + kind + "\" must map names to entries");
      ok = false;
      continue;
    }
    for (auto& [name, entry] : items.items()) {
      entries_[kind][name] = entry;
      failed_.erase({kind, name});  // a new entry is a new asset
    }
  }
  return ok;
}

bool Assets::has(const std::string& kind, const std::string& name) const {
  // The cache is asked too because an asset given to put() has no catalogue entry.
  return entry(kind, name) != nullptr || cache_.count({kind, name}) > 0;
}

const nlohmann::json* Assets::entry(const std::string& kind, const std::string& name) const {
  auto k = entries_.find(kind);
  if (k == entries_.end()) return nullptr;
  auto e = k->second.find(name);
  return e == k->second.end() ? nullptr : &e->second;
}

std::string Assets::fileProblem(const std::string& path) {
  const std::string quoted = "\"" + path + "\"";
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Tested before `ec`, which may also be set for a missing file and would turn "missing" into
  // "unreadable".
  if (status.type() == std::filesystem::file_type::not_found) return "missing " + quoted;
  if (ec) return "unreadable " + quoted + ": " + ec.message();
  // Needed besides the open below, since on some platforms fopen() can open a directory for
  // reading.
  if (!std::filesystem::is_regular_file(status)) return "unreadable " + quoted + ": not a file";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "unreadable " + quoted + ": " + std::strerror(errno);
  std::fclose(file);
  return {};
}

std::shared_ptr<void> Assets::getErased(const std::string& kind, const std::string& name) {
  auto cached = cache_.find({kind, name});
  if (cached != cache_.end()) return cached->second;
  if (failed_.count({kind, name})) {
    // Counted although nothing is logged, so that a loader asking for a known broken asset is
    // still seen to have failed because of it.
    ++misses_;
    return nullptr;
  }
  // Suppose the count is 4 and a sprite's texture fails: the nested request makes it 5. If the
  // sprite's loader then leaves `why` empty, 5 > 4 shows the cause was logged, and the sprite is
  // marked failed without a second line.
  const long missesBefore = misses_;
  auto fail = [&](const std::string& why) -> std::shared_ptr<void> {
    ++misses_;
    failed_.insert({kind, name});
    if (!why.empty()) logError("assets: " + kind + ":" + name + ": " + why);
    return nullptr;
  };
  const nlohmann::json* e = entry(kind, name);
  if (!e) return fail("not in the catalogue");
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) return fail("no loader for this kind");
  std::string why;
  std::shared_ptr<void> asset = loader->second(name, *e, why);
  if (!asset) {
    // Failed because an asset it asked for failed, and that one said why.
    const bool reported = why.empty() && misses_ > missesBefore;
    return fail(reported ? std::string() : why.empty() ? "could not be loaded" : why);
  }
  cache_[{kind, name}] = asset;
  return asset;
}

int Assets::releaseUnused() {
  int released = 0;
  // A sprite holds its texture: letting go of the sprite can leave the texture unheld too.
  for (bool again = true; again;) {
    again = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      // A count of 1 is the cache's own reference. Keys sort by kind, so an unused sprite goes
      // before the texture that only it held, and both go in one pass; a further pass finds
      // nothing and ends the loop.
      if (it->second.use_count() == 1 && !made_.count(it->first)) {
        it = cache_.erase(it);
        ++released;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return released;
}

void Assets::reset() {
  entries_.clear();
  cache_.clear();
  made_.clear();
  loaders_.clear();
  failed_.clear();
  root_ = ".";
}

}  // namespace eng
