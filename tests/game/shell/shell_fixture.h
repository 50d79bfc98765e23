#pragma once
// A runtime with the game's build list, whose scenes the tests build in C++.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/state/game_manager.h"

using namespace salon;

namespace shell_test {

// Exact in binary, so that whole seconds are whole frames.
constexpr float kFrame = 1.0f / 16.0f;

enum Build { Splash, Menu, Selection, Hair, Spa, Makeup, Loading, Dress, Showcase };

struct ShellFixture : ::testing::Test {
  eng::LogCapture log;
  eng::Runtime rt;
  /// What each build index holds; an index without a builder loads as an empty scene.
  std::map<int, std::function<void(eng::Runtime&)>> scenes;
  /// Build indices in the order they were loaded.
  std::vector<int> loads;

  void SetUp() override {
    GameManager::Instance() = GameManager{};
    const std::vector<std::string> files = {"Splash", "MainMenu", "Selection", "Hair",    "Spa",
                                            "Makeup", "Loading",  "Dressing",  "Showcase"};
    std::vector<std::string> buildList;
    for (const auto& f : files) buildList.push_back("scenes/" + f + ".json");
    rt.setBuildList(buildList);
    rt.setSceneLoader([this, buildList](eng::Runtime& r, const std::string& file) {
      for (int i = 0; i < static_cast<int>(buildList.size()); ++i)
        if (buildList[static_cast<size_t>(i)] == file) {
          loads.push_back(i);
          if (auto it = scenes.find(i); it != scenes.end()) it->second(r);
        }
      return true;
    });
  }

  void open(int buildIndex) { ASSERT_TRUE(rt.loadSceneNow(buildIndex)); }
  /// Runs whole frames for `seconds` of game time.
  void run(float seconds) {
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) rt.frame(kFrame);
  }
  int scene() const { return rt.activeScene().buildIndex; }
  /// Log lines that are exactly `text`.
  int said(const std::string& text) const {
    int n = 0;
    for (const auto& line : log.lines()) n += line.text == text;
    return n;
  }
};

}  // namespace shell_test
