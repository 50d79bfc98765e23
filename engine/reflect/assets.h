#pragma once
// The asset catalogue: every texture, sprite, material, audio clip and font by name.
//
// The catalogue file (assets/catalogue.json, copied next to the game) maps a kind to named
// entries, for example
//   { "sprite": { "hair/strand_red": { "file": "art/hair/strand_red.png",
//                                      "pivot": [0.5, 0.0], "ppu": 200 } },
//     "audio":  { "click": { "file": "sounds/click.ogg" } } }
// Each backend registers a loader for the kinds it owns ("texture", "sprite", "material",
// "font" in render; "audio" in audio). Scene files name assets as "kind:name".
// Assets load on first use and are shared. An asset that cannot load (a missing or broken file,
// a bad entry) logs one line naming it, its file and what is wrong, and is none for the rest of
// the run: later requests neither read its file again nor log again.
// After a scene load the runner calls releaseUnused(): what no live object holds any more (the
// old scene's pictures and sounds) is let go, what the new scene shares stays, and anything
// asked for again later loads again from its file.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "engine/reflect/asset_kind.h"

namespace eng {

class Assets {
 public:
  static Assets& instance();

  /// Folder that catalogue entries' "file" paths are relative to.
  void setRoot(std::string dir) { root_ = std::move(dir); }
  const std::string& root() const { return root_; }
  /// Full path of a catalogue-relative file.
  std::string path(const std::string& relative) const;

  /// Reads a catalogue file and merges its entries. Logs and returns false when unreadable.
  bool loadCatalogue(const std::string& file);
  /// Merges entries from JSON text (tests, fuzzing).
  bool loadCatalogueText(const std::string& text, const std::string& origin = "catalogue");
  bool has(const std::string& kind, const std::string& name) const;
  /// The raw entry of a catalogue item, or null.
  const nlohmann::json* entry(const std::string& kind, const std::string& name) const;

  /// What is wrong with a file that an entry names, in the words of the one line: empty when it
  /// opens for reading, else `missing "path"` or `unreadable "path": why`.
  static std::string fileProblem(const std::string& path);

  /// Makes the asset from its entry, or returns none and says why in `why` (the rest of the
  /// catalogue's line, for example `cannot decode "path": ...`). A loader that fails because an
  /// asset it asked for failed may leave `why` empty: that one has been reported.
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& name,
                                                  const nlohmann::json& entry, std::string& why)>;

  template <class T>
  void registerLoader(Loader<T> loader) {
    loaders_[AssetKind<T>::name] = [loader = std::move(loader)](const std::string& n,
                                                                const nlohmann::json& e,
                                                                std::string& why) {
      return std::static_pointer_cast<void>(loader(n, e, why));
    };
  }

  /// The asset, loaded on first use; none when unknown or broken (logged the first time).
  template <class T>
  std::shared_ptr<T> get(const std::string& name) {
    return std::static_pointer_cast<T>(getErased(AssetKind<T>::name, name));
  }
  /// Puts an asset in the cache under a name (made at run time, or by tests). It stays for the
  /// whole run: it has no file to load it again from.
  template <class T>
  void put(const std::string& name, std::shared_ptr<T> asset) {
    cache_[{AssetKind<T>::name, name}] = std::move(asset);
    made_.insert({AssetKind<T>::name, name});
  }

  /// Lets go of every loaded asset that only the cache holds (and of what only those held);
  /// returns how many. Assets put() in stay.
  int releaseUnused();

  /// Forgets the catalogue, the cache and the loaders (tests).
  void reset();

 private:
  std::shared_ptr<void> getErased(const std::string& kind, const std::string& name);

  std::string root_ = ".";
  std::map<std::string, std::map<std::string, nlohmann::json>> entries_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> cache_;
  std::map<std::string, std::function<std::shared_ptr<void>(const std::string&,
                                                            const nlohmann::json&, std::string&)>>
      loaders_;
  std::set<std::pair<std::string, std::string>> failed_;  // kept across releaseUnused()
  long misses_ = 0;  // requests that yielded none, so that a loader's failure can tell
  std::set<std::pair<std::string, std::string>> made_;
};

}  // namespace eng
