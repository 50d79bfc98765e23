#pragma once
// Points the process's analytics SDK at a fresh spool with collection on, and reads it back.

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/platform/analytics_sdk.h"
#include "tests/engine/platform/temp_folder.h"

class SpoolFixture {
 public:
  explicit SpoolFixture(bool collecting = true) {
    sdk().setSpoolFolder(folder_.path());
    sdk().setDependencyChecker({});
    sdk().setCollectionEnabled(collecting);
  }
  ~SpoolFixture() {
    sdk().setSpoolFolder({});
    sdk().setDependencyChecker({});
    sdk().setCollectionEnabled(false);
  }
  SpoolFixture(const SpoolFixture&) = delete;
  SpoolFixture& operator=(const SpoolFixture&) = delete;

  static eng::analytics::Sdk& sdk() { return eng::analytics::Sdk::instance(); }
  std::vector<nlohmann::ordered_json> events() const { return sdk().readSpool(); }

 private:
  TempFolder folder_;
};
