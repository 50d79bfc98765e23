/*
 * Keeps catalogue entries apart from the assets made from them. Catalogue text only fills the
 * entry table; the first request for a name hands its entry to the loader of its kind and caches
 * the result, which later requests share. Loaders must therefore be registered before the first
 * request of their kind, or that request yields null.
 */
#include "engine/reflect/assets.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace eng {

Assets& Assets::instance() {
  static Assets assets;
  return assets;
}

std::string Assets::path(const std::string& relative) const {
  if (relative.empty() || relative[0] == '/') return relative;
  return root_ + "/" + relative;
}

bool Assets::loadCatalogue(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    logError("assets: cannot read catalogue \"" + file + "\"");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return loadCatalogueText(text.str(), file);
}

bool Assets::loadCatalogueText(const std::string& text, const std::string& origin) {
  std::string error;
  const std::optional<nlohmann::json> doc = parseJson(text, error);
  if (!doc || !doc->is_object()) {
    logError("assets: " + origin + ": " + (doc ? "expected {\"kind\": {\"name\": {...}}}" : error));
    return false;
  }
  bool ok = true;
  for (auto& [kind, items] : doc->items()) {
    if (!items.is_object()) {
      logError("assets: " + origin + ": kind \"" + kind + "\" must map names to entries");
      // A bad kind is skipped but the others are still merged, so false can come back with part of
      // the catalogue in place.
      ok = false;
      continue;
    }
    // A later file replaces an entry of the same name, but an asset already cached under it stays
    // in use until released.
    for (auto& [name, entry] : items.items()) entries_[kind][name] = entry;
  }
  return ok;
}

bool Assets::has(const std::string& kind, const std::string& name) const {
  // An asset given to put() has no entry, so the cache counts too.
  return entry(kind, name) != nullptr || cache_.count({kind, name}) > 0;
}

const nlohmann::json* Assets::entry(const std::string& kind, const std::string& name) const {
  auto k = entries_.find(kind);
  if (k == entries_.end()) return nullptr;
  auto e = k->second.find(name);
  return e == k->second.end() ? nullptr : &e->second;
}

std::shared_ptr<void> Assets::getErased(const std::string& kind, const std::string& name) {
  auto cached = cache_.find({kind, name});
  if (cached != cache_.end()) return cached->second;
  auto fail = [&](const std::string& why) -> std::shared_ptr<void> {
    // The insert succeeds once per kind and name, which limits the log to one line. The failure
    // itself is not cached: the next request tries again.
    if (reported_.insert({kind, name}).second)
      logError("assets: " + kind + ":" + name + ": " + why);
    return nullptr;
  };
  const nlohmann::json* e = entry(kind, name);
  if (!e) return fail("not in the catalogue");
  auto loader = loaders_.find(kind);
  if (loader == loaders_.end()) return fail("no loader for this kind");
  std::shared_ptr<void> asset = loader->second(name, *e);
  if (!asset) return fail("could not be loaded");
  cache_[{kind, name}] = asset;
  return asset;
}

int Assets::releaseUnused() {
  int released = 0;
  // A sprite holds its texture: letting go of the sprite can leave the texture unheld too.
  for (bool again = true; again;) {
    again = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      // A count of 1 means the cache is the sole holder.
      if (it->second.use_count() == 1 && !made_.count(it->first)) {
        it = cache_.erase(it);
        ++released;
        // Whatever the erased asset held may sort before it in the map and already have been
        // passed, so another round is needed. The loop ends after a round that erases nothing.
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
  reported_.clear();
  root_ = ".";
}

}  // namespace eng
