#pragma once
// The runner's part of an input script: expectations, named screenshots and quitting, checked at
// their frame. Input entries of the same file belong to the input layer and are skipped here.
//
//   {"frame": 200, "expect": {"scene": "MainMenu"}}
//   {"frame": 200, "expect": {"active": "ExitBox"}}            object with that name active
//   {"frame": 200, "expect": {"inactive": "ExitBox"}}          none with that name active
//   {"frame": 200, "expect": {"log": "loadscene"}}             a line so far contains the text
//   {"frame": 200, "expect": {"state": {"sceneNumber": 2}}}    a game-state value (see StateProbe)
//   {"frame": 200, "expect": {"object": {"name": "Strand3", ...}}}   one object (or a list of
//   them):
//       "active": bool (in the hierarchy), "position": [x, y(, z)] (world), "localPosition",
//       "scale": [x, y(, z)] (local), "rotation": z degrees (local), "sprite": "characters/lily/
//       strand" (its SpriteRenderer's or Image's), "alpha": colour alpha of that renderer or
//       image, "enabled": {"TypeName": bool} (the first component of that type), "near": the
//       tolerance of numbers (0.01). The object is the first active one with the name, else the
//       first inactive one.
//   {"frame": 200, "expect": {"count": {"Bubble": 3}}}        active objects with that name; or
//                                                              {"Bubble": {"min": 1, "max": 12}}
//   {"frame": 200, "expect": {"photos": {"count": 1, "newest": {"size": [1080, 1440],
//       "pixels": [{"at": [540, 700], "rgb": [255, 200, 180], "near": 24}]}}}}
//       the photo folder (see setPhotoFolder), once every photo being written is written: how
//       many photos it holds, and the newest decoded: its size and colours at points (pixels
//       from its top-left corner; each channel within "near", 24)
//   {"frame": 200, "expect": {"pixel": {"at": [270, 480], "rgb": [255, 90, 120]}}}   the screen
//       as drawn now at that point (pixels, y up, as taps; or a list of them), each channel
//       within "near" (24)
//   {"frame": 200, "screenshot": "main_menu"}                  writes main_menu.png
//   {"frame": 900, "quit": true}

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app {

/// Looks up a named game-state value for "state" expectations; none when the name is unknown.
using StateProbe = std::function<std::optional<double>(const std::string& name)>;

class ScriptChecks {
 public:
  /// Where "photos" expectations look: called when one is due, it finishes the photos being
  /// written and returns their folder, or none while some are still being written and it cannot
  /// wait for them (the browser). Such an expectation, and every entry after it, is then checked
  /// in a later call, kPhotoPatience calls later at the latest, and run() says that
  /// the script is held there: its runner plays on without moving the script's frame (no input
  /// is fed either), so that what comes after meets the game as it would have.
  using PhotoFolder = std::function<std::optional<std::string>()>;
  void setPhotoFolder(PhotoFolder folder) { photoFolder_ = std::move(folder); }
  static constexpr long kPhotoPatience = 600;

  /// Reads the runner's entries from a script document; false (with `error`) when malformed.
  bool parse(const nlohmann::json& script, std::string& error);

  /// Runs every entry due at `frame`. Screenshots are handed to `shoot` with their name. True
  /// when an entry due holds the script at this frame (see setPhotoFolder).
  bool run(long frame, eng::Runtime& rt, const eng::LogCapture& log, const StateProbe& state,
           const std::function<void(const std::string&)>& shoot);

  int failures() const { return failures_; }
  int checked() const { return checked_; }
  bool quitRequested() const { return quit_; }
  /// The last frame any entry of the script (input or check) is due at.
  long lastFrame() const { return lastFrame_; }

 private:
  struct Entry {
    long frame;
    nlohmann::json body;
  };
  bool check(const nlohmann::json& expect, eng::Runtime& rt, const eng::LogCapture& log,
             const StateProbe& state, std::string& why) const;
  static bool checkObject(const nlohmann::json& want, const eng::Runtime& rt, std::string& why);
  static bool checkCount(const nlohmann::json& want, const eng::Runtime& rt, std::string& why);
  bool checkPhotos(const nlohmann::json& want, std::string& why) const;
  static bool checkPixel(const nlohmann::json& point, std::string& why);

  PhotoFolder photoFolder_;
  std::vector<Entry> entries_;
  size_t next_ = 0;
  long held_ = 0;  // calls that the entry due has held the script for
  int failures_ = 0;
  int checked_ = 0;
  bool quit_ = false;
  long lastFrame_ = 0;
};

}  // namespace app
