#pragma once
// The key-value store that survives launches: floats and strings under string keys, kept in one
// JSON file in the platform's preference folder. Every write goes straight to disk through a
// temporary file and a rename, so a crash leaves either the old file or the new one, never half
// of one. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Preferences {
 public:
  /// The store of this process, loaded from the preference folder on first use.
  static Preferences& instance();

  /// The folder for this game's own files, with a trailing '/': the platform's preference folder
  /// unless setFolder() chose another. Empty when the platform has none (nothing is persisted
  /// then). Safe to call from any thread.
  static std::string folder();
  /// Uses `dir` (created when missing) from now on and loads the store found there. The runner's
  /// --prefs-dir and tests call this before anything reads a value.
  static void setFolder(const std::string& dir);
  /// Files in the folder were written (a save, an analytics spool line). In the browser, where
  /// the folder is kept in IndexedDB, this schedules writing it back: at most once a frame, and
  /// at once when the page is hidden or closed. Elsewhere the files are on disk already. Safe to
  /// call from any thread.
  static void folderWritten();

  /// `fallback` when the key is absent or holds a string.
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  /// A value that is not finite cannot be stored faithfully: it is refused with a line and the
  /// key keeps what it had.
  void setFloat(std::string_view key, float value);
  /// `fallback` when the key is absent or holds a float.
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);

  /// Forgets what is in memory and reads the file again, as the next launch would. A file that
  /// is not a JSON object is moved aside (kept as "<file>.corrupt-N") and the store starts
  /// empty. A key whose value cannot be held faithfully (neither a string nor a number that a
  /// float holds) is left out with one line, the others are kept, and the file is rewritten
  /// without it after being kept aside the same way.
  void reload();

  /// What reading a preference file's text gave.
  struct TextRead {
    bool usable = false;               // a JSON object
    std::vector<std::string> refused;  // "\"key\": why", one per key left out
  };
  /// Replaces what is in memory with the values of `text` (nothing is read from or written to
  /// disk). For the loader and for fuzzing.
  TextRead loadText(std::string_view text);
  /// The file's text for what is in memory: what every write puts on disk.
  std::string text() const;
  /// The file the store lives in; empty when there is no folder.
  std::string filePath() const;

 private:
  using Value = std::variant<float, std::string>;

  Preferences() = default;
  static Preferences& storage();
  void load();
  void save() const;

  std::map<std::string, Value, std::less<>> values_;
  bool loaded_ = false;
};

}  // namespace eng
