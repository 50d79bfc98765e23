/*
 * Checks that the spool folder is usable and records events as JSON lines in a size-limited pair
 * of files. logEvent builds its line first, then takes the mutex to test the collection switch,
 * rotate the spool if needed and append. Dependency checks run on worker threads or inline, and
 * must run without the mutex, because the built-in check locks it itself. Functions ending in
 * Locked expect the caller to hold it.
 */
#include "engine/platform/analytics_sdk.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "engine/core/file.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"

namespace eng::analytics {
namespace {

constexpr const char* kSpoolName = "analytics.jsonl";
constexpr const char* kOldSpoolName = "analytics.1.jsonl";

std::string utcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  // strftime writes 19 characters and the suffix five more, such as .007Z for 7 ms, so 32 bytes
  // are enough.
  char text[32];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis.count()));
  return text;
}

// A file that is missing or can't be measured counts as empty, so the first event finds a size of
// 0.
std::uintmax_t sizeOf(const std::string& path) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

void readLines(const std::string& path, std::vector<nlohmann::ordered_json>& out) {
  const std::optional<std::string> text = readFile(path);
  std::string_view rest = text ? *text : std::string_view();
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    // Drops the line and its newline; min() covers a last line without one. For "a\nb" it removes
    // 2 characters, then 1.
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (line.empty()) continue;
    std::string error;
    std::optional<nlohmann::ordered_json> event = parseJson<nlohmann::ordered_json>(line, error);
    if (!event || !event->is_object())
      logWarning("analytics: unreadable spool line skipped: " + (event ? "not an event" : error));
    else
      out.push_back(std::move(*event));
  }
}

}  // namespace

const char* statusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "available";
    case DependencyStatus::UnavailableMissing:
      return "unavailable_missing";
    case DependencyStatus::UnavailablePermission:
      return "unavailable_permission";
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "unavailable_other";
}

Parameter::Parameter(std::string n, std::string_view v)
    : name(std::move(n)), value(std::string(v)) {}
Parameter::Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
Parameter::Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
// Widened because the variant holds whole numbers only as int64.
Parameter::Parameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
Parameter::Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}

const App& App::defaultInstance() {
  static const App app{std::string(Device::applicationId()), std::string(Device::appVersion())};
  return app;
}

Sdk& Sdk::instance() {
  static Sdk sdk;
  return sdk;
}

// Joins without taking mutex_, since a check still running may need it to finish. Destroying a
// thread that was not joined would terminate the process.
Sdk::~Sdk() {
  for (auto& worker : workers_) worker.thread.join();
}

std::shared_future<DependencyStatus> Sdk::checkDependenciesAsync(CheckDone done) {
  std::unique_lock lock(mutex_);
  // Clears out finished workers on each call, so the list doesn't grow with every check. The zero
  // wait only polls. A ready future means the worker is past its check and callback, so the join
  // is short even with the lock held.
  std::erase_if(workers_, [](Worker& w) {
    if (w.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    w.thread.join();
    return true;
  });

  // Copied under the lock, so replacing the checker later doesn't affect a check already under
  // way.
  Checker check = checker_ ? checker_ : [this] { return builtInCheck(); };
  std::promise<DependencyStatus> promise;
  std::shared_future<DependencyStatus> result = promise.get_future().share();
  auto run = [check = std::move(check), done = std::move(done),
              promise = std::move(promise)]() mutable {
    DependencyStatus status = check();
    if (done) done(status);
    // Set last, so whoever waits on the future knows that the callback has returned.
    promise.set_value(status);
  };
  if (!threads_) {
    // The check and `done` take the lock themselves (the built-in check, switching collection).
    lock.unlock();
    run();
    return result;
  }
  workers_.push_back({std::thread(std::move(run)), result});
  return result;
}

void Sdk::setWorkerThreads(bool enabled) {
  std::lock_guard lock(mutex_);
  threads_ = enabled;
}

void Sdk::setDependencyChecker(Checker checker) {
  std::lock_guard lock(mutex_);
  checker_ = std::move(checker);
}

DependencyStatus Sdk::builtInCheck() const {
  std::string folder;
  {
    // Held only to copy the folder name; the file system is queried without the lock.
    std::lock_guard lock(mutex_);
    folder = folderLocked();
  }
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec))
    return DependencyStatus::UnavailableMissing;
  if (::access(folder.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
  return DependencyStatus::Available;
}

void Sdk::setCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collecting_ = enabled;
}

bool Sdk::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collecting_;
}

void Sdk::logEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  // Parameters keep the order given; a repeated name keeps its first place but takes the last
  // value.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const Parameter& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::ordered_json event = {{"event", name},
                                  {"params", std::move(params)},
                                  {"time", utcNow()},
                                  {"app_version", App::defaultInstance().version}};
  // Scene names come from files: a name that is not UTF-8 must not cost the event.
  const std::string line =
      event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

  std::lock_guard lock(mutex_);
  if (collecting_) appendLocked(line);
}

void Sdk::appendLocked(const std::string& line) {
  const std::string folder = folderLocked();
  if (folder.empty()) {
    logWarning("analytics: no spool folder, event dropped");
    return;
  }
  // Tested before rotation, because even an empty file could not hold such a line.
  if (line.size() > limit_) {
    logWarning("analytics: event larger than the spool, dropped");
    return;
  }
  const std::string path = folder + kSpoolName;
  // With a limit of 65536 and 65500 bytes spooled, a 36-byte line still fits exactly; a 37-byte
  // one moves the file to the old name and starts a new one.
  if (sizeOf(path) + line.size() > limit_) {
    std::error_code ec;
    std::filesystem::rename(path, folder + kOldSpoolName, ec);
    if (ec) logWarning("analytics: spool rotation failed: " + ec.message());
  }
  std::FILE* out = std::fopen(path.c_str(), "ab");
  const bool written = out && std::fwrite(line.data(), 1, line.size(), out) == line.size();
  // fclose writes out what is still buffered, so its failure counts as a failed write. It is
  // tested before `written` so that the file is closed even after a short write.
  if (!out || std::fclose(out) != 0 || !written)
    logError("analytics: could not write " + path);
  else
    Preferences::folderWritten();
}

void Sdk::setSpoolFolder(std::string dir) {
  // File names are appended directly to the folder, so it must end in a slash. Empty stays empty,
  // as that selects the preference folder.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::lock_guard lock(mutex_);
  folder_ = std::move(dir);
}

void Sdk::setSpoolLimit(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  limit_ = bytes;
}

// Asks for the preference folder on each call instead of storing it, so the spool follows a
// change. Call with mutex_ held.
std::string Sdk::folderLocked() const {
  return folder_.empty() ? Preferences::folder() : folder_;
}

std::string Sdk::spoolPath() const {
  std::lock_guard lock(mutex_);
  std::string folder = folderLocked();
  return folder.empty() ? folder : folder + kSpoolName;
}

std::vector<nlohmann::ordered_json> Sdk::readSpool() const {
  std::lock_guard lock(mutex_);
  const std::string folder = folderLocked();
  std::vector<nlohmann::ordered_json> events;
  if (folder.empty()) return events;
  // The rotated file holds the earlier events, so reading it first keeps the result in order. A
  // file that can't be read adds nothing.
  readLines(folder + kOldSpoolName, events);
  readLines(folder + kSpoolName, events);
  return events;
}

}  // namespace eng::analytics
