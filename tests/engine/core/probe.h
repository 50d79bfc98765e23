#pragma once
// A component that writes every lifecycle call into a shared journal, for order tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace eng::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
 public:
  Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  std::function<void()> onUpdate;  // extra work done inside update
  std::function<void()> onStart;

  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override {
    note("start");
    if (onStart) onStart();
  }
  void update() override {
    note("update");
    if (onUpdate) onUpdate();
  }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* what) { journal_.push_back(tag_ + "." + what); }
  Journal& journal_;
  std::string tag_;
};

/// Builds one object with a Probe per (object name, tag) pair; "!" before a name makes it inactive.
inline Runtime::SceneLoader probeLoader(Journal& journal) {
  return [&journal](Runtime& rt, const std::string& file) {
    if (file == "broken") return false;
    std::string rest = file;
    while (!rest.empty()) {
      const size_t cut = rest.find(',');
      std::string name = rest.substr(0, cut);
      rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
      const bool inactive = name[0] == '!';
      if (inactive) name = name.substr(1);
      GameObject& o = rt.createObject(name);
      o.addComponent<Probe>(journal, name);
      if (inactive) o.SetActive(false);
    }
    return true;
  };
}

}  // namespace eng::test
