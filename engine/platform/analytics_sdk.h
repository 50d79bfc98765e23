#pragma once
// Our own small analytics SDK. Events (a name and named parameters) go to a local spool file of
// JSON Lines in the preference folder; nothing is sent anywhere. A line holds the event name, its
// parameters, the time and the app version, and nothing about the child or the device.
//
//   Sdk::instance().checkDependenciesAsync(done)   worker thread (or inline); `done` gets the
//   status Sdk::instance().setCollectionEnabled(true)     collection is off until switched on
//   Sdk::instance().logEvent(kEventLevelStart, {{kParameterLevel, "MainMenu"}})
//
// Every member of Sdk is safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace eng::analytics {

inline constexpr char kEventLevelStart[] = "level_start";
inline constexpr char kEventLevelEnd[] = "level_end";
inline constexpr char kParameterLevel[] = "level";
inline constexpr char kParameterLevelName[] = "level_name";

enum class DependencyStatus {
  Available,
  UnavailableMissing,     // no spool folder on this device
  UnavailablePermission,  // the folder is there but not writable
  UnavailableOther,
};
/// "available", "unavailable_missing", "unavailable_permission", "unavailable_other".
const char* statusName(DependencyStatus status);

using ParameterValue = std::variant<std::string, double, std::int64_t>;

struct Parameter {
  Parameter(std::string name, std::string_view value);
  Parameter(std::string name, const char* value);
  Parameter(std::string name, double value);
  Parameter(std::string name, int value);
  Parameter(std::string name, std::int64_t value);

  std::string name;
  ParameterValue value;
};

/// The application that events are reported for.
struct App {
  std::string id;
  std::string version;

  /// Lives as long as the process.
  static const App& defaultInstance();
};

class Sdk {
 public:
  /// The SDK of this process.
  static Sdk& instance();

  Sdk() = default;
  /// Waits for dependency checks that are still running.
  ~Sdk();
  Sdk(const Sdk&) = delete;
  Sdk& operator=(const Sdk&) = delete;

  using Checker = std::function<DependencyStatus()>;
  using CheckDone = std::function<void(DependencyStatus)>;
  /// Runs the dependency check on a worker thread and returns at once. `done` runs on that
  /// worker with the status; the returned future is ready once `done` has returned. Without
  /// worker threads the check and `done` run on the calling thread before this returns.
  std::shared_future<DependencyStatus> checkDependenciesAsync(CheckDone done);
  /// Whether checks get a worker thread: yes by default, no in the browser, which has no
  /// threads without cross-origin isolation. Tests switch it to cover both.
  void setWorkerThreads(bool enabled);
  /// Replaces the check, so that tests can force its result; an empty function restores the
  /// built-in one (is the spool folder there and writable?).
  void setDependencyChecker(Checker checker);

  void setCollectionEnabled(bool enabled);
  bool collectionEnabled() const;

  /// Appends one line to the spool, on disk before this returns (so the quit event needs no
  /// flush). Dropped while collection is off.
  void logEvent(std::string_view name, const std::vector<Parameter>& parameters = {});

  /// Where the spool lives; empty (the default) means the preference folder of the moment.
  void setSpoolFolder(std::string dir);
  /// Bytes per spool file. A full file becomes the one old file, replacing the previous old
  /// one, so the spool never holds more than twice this.
  void setSpoolLimit(std::size_t bytes);
  std::string spoolPath() const;
  /// The spooled events, oldest first. For tests and tools.
  std::vector<nlohmann::ordered_json> readSpool() const;

 private:
  struct Worker {
    std::thread thread;
    std::shared_future<DependencyStatus> done;
  };

  std::string folderLocked() const;
  DependencyStatus builtInCheck() const;
  void appendLocked(const std::string& line);

  mutable std::mutex mutex_;
  Checker checker_;
  bool collecting_ = false;
  std::string folder_;
  std::size_t limit_ = 64 * 1024;
  std::vector<Worker> workers_;
#ifdef __EMSCRIPTEN__
  bool threads_ = false;
#else
  bool threads_ = true;
#endif
};

}  // namespace eng::analytics
