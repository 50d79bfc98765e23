#include "app/script_checks.h"

#include <algorithm>
#include <cmath>

namespace app {

bool ScriptChecks::parse(const nlohmann::json& script, std::string& error) {
  if (!script.is_array()) {
    error = "the script must be a JSON list of entries";
    return false;
  }
  for (size_t i = 0; i < script.size(); ++i) {
    const auto& e = script[i];
    if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
        e["frame"].get<long>() < 0) {
      error = "entry " + std::to_string(i) + ": needs a \"frame\" (a whole number, 0 or more)";
      return false;
    }
    const long frame = e["frame"].get<long>();
    lastFrame_ = std::max(lastFrame_, frame);
    if (e.contains("expect") && !e["expect"].is_object()) {
      error = "entry " + std::to_string(i) + ": \"expect\" must be an object";
      return false;
    }
    if (e.contains("screenshot") && !e["screenshot"].is_string()) {
      error = "entry " + std::to_string(i) + ": \"screenshot\" must be a name";
      return false;
    }
    if (e.contains("expect") || e.contains("screenshot") || e.contains("quit"))
      entries_.push_back({frame, e});
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
  return true;
}

bool ScriptChecks::check(const nlohmann::json& expect, eng::Runtime& rt, const eng::LogCapture& log,
                         const StateProbe& state, std::string& why) const {
  for (auto& [key, value] : expect.items()) {
    if (key == "scene") {
      if (rt.activeScene().name != value.get<std::string>()) {
        why = "scene is \"" + rt.activeScene().name + "\", expected " + value.dump();
        return false;
      }
    } else if (key == "active" || key == "inactive") {
      const bool active = rt.find(value.get<std::string>()) != nullptr;
      if (active != (key == "active")) {
        why = "object " + value.dump() + (active ? " is active" : " is not active");
        return false;
      }
    } else if (key == "log") {
      if (!log.contains(value.get<std::string>())) {
        why = "no log line contains " + value.dump();
        return false;
      }
    } else if (key == "state") {
      for (auto& [name, wanted] : value.items()) {
        const std::optional<double> got = state ? state(name) : std::nullopt;
        if (!got) {
          why = "unknown state value \"" + name + "\"";
          return false;
        }
        if (!wanted.is_number() || std::abs(*got - wanted.get<double>()) > 1e-6) {
          why = "state " + name + " is " + std::to_string(*got) + ", expected " + wanted.dump();
          return false;
        }
      }
    } else {
      why = "unknown expectation \"" + key + "\"";
      return false;
    }
  }
  return true;
}

void ScriptChecks::run(long frame, eng::Runtime& rt, const eng::LogCapture& log,
                       const StateProbe& state,
                       const std::function<void(const std::string&)>& shoot) {
  while (next_ < entries_.size() && entries_[next_].frame <= frame) {
    const auto& body = entries_[next_++].body;
    if (body.contains("expect")) {
      ++checked_;
      std::string why;
      bool ok = false;
      try {
        ok = check(body["expect"], rt, log, state, why);
      } catch (const nlohmann::json::exception& e) {
        why = std::string("malformed expectation: ") + e.what();
      }
      if (!ok) {
        ++failures_;
        eng::logError("script: frame " + std::to_string(frame) + ": expectation failed: " + why);
      }
    }
    if (body.contains("screenshot")) shoot(body["screenshot"].get<std::string>());
    if (body.value("quit", false)) quit_ = true;
  }
}

}  // namespace app
