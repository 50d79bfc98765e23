#include "engine/input/input_script.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace eng {

namespace {

// Scripted fingers live on a touch device of their own, far from SDL's real and mouse ids.
constexpr SDL_TouchID kScriptTouchDevice = 0x5C12;
constexpr int kMaxFinger = 19;

bool isInput(const nlohmann::json& e) {
  for (const char* key : {"pointer", "touch", "key", "tap", "drag"})
    if (e.contains(key)) return true;
  return false;
}

std::optional<glm::vec2> vec2Of(const nlohmann::json& v) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number())
    return std::nullopt;
  return glm::vec2(v[0].get<float>(), v[1].get<float>());
}

}  // namespace

// Reads one entry at a time; each failure names the entry and what was wrong with it.
struct InputScript::Parser {
  InputScript& script;
  std::string& error;
  std::size_t index = 0;
  long frame = 0;

  bool fail(const std::string& what) {
    error = "input script entry " + std::to_string(index) + ": " + what;
    return false;
  }

  void add(Kind kind, glm::vec2 at, bool world, bool hasPosition = true, int offset = 0) {
    Event e;
    e.frame = frame + offset;
    e.kind = kind;
    e.at = at;
    e.world = world;
    e.hasPosition = hasPosition;
    script.events_.push_back(e);
  }

  // "x"/"y" or "world" on the entry itself; `required` false lets both be absent.
  bool position(const nlohmann::json& e, bool required, glm::vec2& at, bool& world, bool& has) {
    has = true;
    world = e.contains("world");
    if (world) {
      auto v = vec2Of(e["world"]);
      if (!v) return fail("\"world\" must be [x, y]");
      at = *v;
      return true;
    }
    if (e.contains("x") || e.contains("y")) {
      if (!e.contains("x") || !e.contains("y") || !e["x"].is_number() || !e["y"].is_number())
        return fail("needs both \"x\" and \"y\" as numbers");
      at = {e["x"].get<float>(), e["y"].get<float>()};
      return true;
    }
    has = false;
    return required ? fail("needs a position (\"x\" and \"y\", or \"world\")") : true;
  }

  // A point given as [x, y] (screen) or {"world": [x, y]}.
  bool point(const nlohmann::json& v, const char* what, glm::vec2& at, bool& world) {
    world = v.is_object();
    auto p = vec2Of(world ? v.value("world", nlohmann::json()) : v);
    if (!p) return fail(std::string("\"") + what + "\" must be [x, y] or {\"world\": [x, y]}");
    at = *p;
    return true;
  }

  bool action(const nlohmann::json& v, Kind down, Kind move, Kind up, Kind& kind) {
    const std::string a = v.is_string() ? v.get<std::string>() : "";
    if (a == "down")
      kind = down;
    else if (a == "move")
      kind = move;
    else if (a == "up")
      kind = up;
    else
      return fail("expected \"down\", \"move\" or \"up\", got " + v.dump());
    return true;
  }

  bool pointer(const nlohmann::json& e) {
    Kind kind;
    glm::vec2 at{0.0f};
    bool world = false, has = false;
    if (!action(e["pointer"], Kind::PointerDown, Kind::PointerMove, Kind::PointerUp, kind))
      return false;
    if (!position(e, kind != Kind::PointerUp, at, world, has)) return false;
    add(kind, at, world, has);
    return true;
  }

  bool touch(const nlohmann::json& e) {
    Kind kind;
    glm::vec2 at{0.0f};
    bool world = false, has = false;
    if (!action(e["touch"], Kind::TouchDown, Kind::TouchMove, Kind::TouchUp, kind)) return false;
    const nlohmann::json finger = e.value("finger", nlohmann::json(0));
    if (!finger.is_number_integer() || finger.get<int>() < 0 || finger.get<int>() > kMaxFinger)
      return fail("\"finger\" must be a whole number from 0 to " + std::to_string(kMaxFinger));
    if (!position(e, kind != Kind::TouchUp, at, world, has)) return false;
    add(kind, at, world, has);
    script.events_.back().finger = finger.get<int>();
    return true;
  }

  bool key(const nlohmann::json& e) {
    if (!e["key"].is_string()) return fail("\"key\" must be a key name");
    const std::string name = e["key"].get<std::string>();
    const bool back = name == "back";
    const SDL_Keycode code = back ? SDLK_AC_BACK : SDL_GetKeyFromName(name.c_str());
    const SDL_Scancode scan = back ? SDL_SCANCODE_AC_BACK : SDL_GetScancodeFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return fail("unknown key \"" + name + "\"");
    const std::string a = e.value("action", std::string("press"));
    if (a != "press" && a != "down" && a != "up")
      return fail("\"action\" must be \"press\", \"down\" or \"up\"");
    if (a != "up") addKey(Kind::KeyDown, code, scan, 0);
    if (a != "down") addKey(Kind::KeyUp, code, scan, a == "press" ? 1 : 0);
    return true;
  }

  void addKey(Kind kind, SDL_Keycode code, SDL_Scancode scan, int offset) {
    add(kind, {}, false, false, offset);
    script.events_.back().keycode = code;
    script.events_.back().scancode = static_cast<int>(scan);
  }

  bool tap(const nlohmann::json& e) {
    glm::vec2 at;
    bool world;
    if (!point(e["tap"], "tap", at, world)) return false;
    add(Kind::PointerDown, at, world);
    add(Kind::PointerUp, at, world, true, 1);
    return true;
  }

  bool drag(const nlohmann::json& e) {
    const nlohmann::json& d = e["drag"];
    if (!d.is_object() || !d.contains("from") || !d.contains("to"))
      return fail("\"drag\" needs \"from\" and \"to\"");
    const auto from = vec2Of(d["from"]), to = vec2Of(d["to"]);
    if (!from || !to) return fail("\"from\" and \"to\" must be [x, y]");
    const nlohmann::json frames = d.value("frames", nlohmann::json(10));
    if (!frames.is_number_integer() || frames.get<int>() < 1 || frames.get<int>() > 100000)
      return fail("\"frames\" must be a whole number from 1");
    const nlohmann::json worldFlag = d.value("world", nlohmann::json(false));
    if (!worldFlag.is_boolean()) return fail("\"world\" of a drag must be true or false");
    const bool world = worldFlag.get<bool>();
    const int n = frames.get<int>();
    add(Kind::PointerDown, *from, world);
    for (int i = 1; i <= n; ++i)
      add(Kind::PointerMove, glm::mix(*from, *to, static_cast<float>(i) / static_cast<float>(n)),
          world, true, i);
    add(Kind::PointerUp, *to, world, true, n + 1);
    return true;
  }

  bool entry(const nlohmann::json& e) {
    if (!e.is_object()) return fail("must be an object");
    const nlohmann::json f = e.value("frame", nlohmann::json());
    if (!f.is_number_integer() || f.get<long>() < 0)
      return fail("needs a \"frame\" (a whole number, 0 or more)");
    frame = f.get<long>();
    if (!isInput(e)) {
      script.others_.push_back({frame, e});
      return true;
    }
    if (e.contains("pointer")) return pointer(e);
    if (e.contains("touch")) return touch(e);
    if (e.contains("key")) return key(e);
    if (e.contains("tap")) return tap(e);
    return drag(e);
  }
};

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "input script: not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_array()) {
    error = "input script: must be a JSON list of entries";
    return std::nullopt;
  }
  InputScript script;
  Parser parser{script, error};
  for (parser.index = 0; parser.index < doc.size(); ++parser.index)
    if (!parser.entry(doc[parser.index])) return std::nullopt;
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

void InputScript::feed(long frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) push(events_[next_++]);
}

void InputScript::push(const Event& e) {
  glm::vec2 at = e.at;
  if (e.world && e.hasPosition) {
    const Camera* cam = Camera::main();
    if (!cam) {
      logError("input script: no main camera for a world point at frame " +
               std::to_string(e.frame) + "; event skipped");
      return;
    }
    at = glm::vec2(cam->worldToScreenPoint(glm::vec3(at, 0.0f)));
  }
  SDL_Event ev{};
  switch (e.kind) {
    case Kind::PointerDown:
    case Kind::PointerUp:
    case Kind::PointerMove: {
      if (!e.hasPosition) at = lastPointer_;
      lastPointer_ = at;
      const glm::ivec2 w = Input::screenToWindow(at);
      if (e.kind == Kind::PointerMove) {
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = Input::windowId();
        ev.motion.x = w.x;
        ev.motion.y = w.y;
        ev.motion.state = SDL_BUTTON_LMASK;
      } else {
        ev.type = e.kind == Kind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.windowID = Input::windowId();
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = e.kind == Kind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.x = w.x;
        ev.button.y = w.y;
      }
      break;
    }
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp: {
      glm::vec2& last = lastFinger_[static_cast<std::size_t>(e.finger)];
      if (!e.hasPosition) at = last;
      last = at;
      ev.type = e.kind == Kind::TouchDown   ? SDL_FINGERDOWN
                : e.kind == Kind::TouchMove ? SDL_FINGERMOTION
                                            : SDL_FINGERUP;
      ev.tfinger.touchId = kScriptTouchDevice;
      ev.tfinger.fingerId = e.finger;
      ev.tfinger.x = at.x / static_cast<float>(Screen::width());
      ev.tfinger.y = 1.0f - at.y / static_cast<float>(Screen::height());
      ev.tfinger.pressure = 1.0f;
      ev.tfinger.windowID = Input::windowId();
      break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
      ev.type = e.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      ev.key.state = e.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      ev.key.windowID = Input::windowId();
      ev.key.keysym.sym = e.keycode;
      ev.key.keysym.scancode = static_cast<SDL_Scancode>(e.scancode);
      break;
  }
  if (SDL_PushEvent(&ev) < 0)
    logError(std::string("input script: event not queued: ") + SDL_GetError());
}

}  // namespace eng
