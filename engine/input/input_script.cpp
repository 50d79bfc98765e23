/*
 * Turns a JSON script into a list of events in frame order and replays it through SDL's queue.
 * parse() runs one Parser over the entries; each becomes one or more events, or is kept whole when
 * it is not input, and the events are then sorted. feed() moves a cursor over that list and hands
 * each due event to push(), which builds the SDL event or, for a resize, acts on the window.
 * Positions stay as written until push(), because world points need the camera of that moment and
 * a bare "up" needs the position sent last.
 */
#include "engine/input/input_script.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace eng {

namespace {

// Scripted fingers live on a touch device of their own, far from SDL's real and mouse ids.
constexpr SDL_TouchID kScriptTouchDevice = 0x5C12;
constexpr int kMaxDragFrames = 100000;
constexpr int kMaxWindowSide = 16384;

// Decides which entries become events. entry() needs a branch for each key listed here, since
// whatever it does not match falls through to window().
bool isInput(const nlohmann::json& e) {
  for (const char* key :
       {"pointer", "touch", "key", "tap", "drag", "focus", "background", "resize"})
    if (e.contains(key)) return true;
  return false;
}

// A third element is allowed and ignored, so [1, 2, 0] reads as (1, 2). The reason for a bad
// number is dropped because callers word their own message.
std::optional<glm::vec2> vec2Of(const nlohmann::json& v) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return std::nullopt;
  std::string ignored;
  const auto x = readJson<float>(v[0], ignored), y = readJson<float>(v[1], ignored);
  if (!x || !y) return std::nullopt;
  return glm::vec2(*x, *y);
}

}  // namespace

// Reads one entry at a time; each failure names the entry and what was wrong with it.
struct InputScript::Parser {
  InputScript& script;
  std::string& error;
  std::size_t index = 0;
  // Set by entry() before a handler runs, because add() counts its offsets from it.
  long frame = 0;

  // Returns false so that a handler can report and give up in one statement.
  bool fail(const std::string& what) {
    error = "input script entry " + std::to_string(index) + ": " + what;
    return false;
  }

  // Appends an event `offset` frames after the entry's; false when the script is full.
  bool add(Kind kind, glm::vec2 at = {}, bool world = false, bool hasPosition = true,
           int offset = 0) {
    if (script.events_.size() >= kMaxEvents)
      return fail("the script holds more than " + std::to_string(kMaxEvents) + " input events");
    Event e;
    e.frame = frame + offset;
    e.kind = kind;
    e.at = at;
    e.world = world;
    e.hasPosition = hasPosition;
    script.events_.push_back(e);
    return true;
  }

  // A number of the entry as T in [min, max]; the message names the key.
  template <class T>
  bool number(const nlohmann::json& v, const char* key, T min, T max, T& out) {
    std::string why;
    const std::optional<T> n = readJson<T>(v, min, max, why);
    if (!n) return fail(std::string("\"") + key + "\": " + why);
    out = *n;
    return true;
  }

  bool flag(const nlohmann::json& v, const char* key, bool& out) {
    std::string why;
    const std::optional<bool> b = readJson<bool>(v, why);
    if (!b) return fail(std::string("\"") + key + "\": " + why);
    out = *b;
    return true;
  }

  // "x"/"y" or "world" on the entry itself; `required` false lets both be absent.
  bool position(const nlohmann::json& e, bool required, glm::vec2& at, bool& world, bool& has) {
    has = true;
    world = e.contains("world");
    // "world" wins when the entry also has "x" and "y".
    if (world) {
      auto v = vec2Of(e["world"]);
      if (!v) return fail("\"world\" must be [x, y]");
      at = *v;
      return true;
    }
    // One coordinate alone is an error even where the position is optional: an "up" with only "x"
    // fails instead of falling back to the last position.
    if (e.contains("x") || e.contains("y")) {
      std::string why;
      const auto x = e.contains("x") ? readJson<float>(e["x"], why) : std::nullopt;
      const auto y = e.contains("y") ? readJson<float>(e["y"], why) : std::nullopt;
      if (!x || !y) return fail("needs both \"x\" and \"y\" as numbers");
      at = {*x, *y};
      return true;
    }
    // Only the "up" actions pass `required` as false; push() then uses the place where that
    // pointer or finger last was.
    has = false;
    return required ? fail("needs a position (\"x\" and \"y\", or \"world\")") : true;
  }

  // A point given as [x, y] (screen) or {"world": [x, y]}.
  bool point(const nlohmann::json& v, const char* what, glm::vec2& at, bool& world) {
    // An object without "world" yields null here, which vec2Of refuses, so both malformed forms
    // end in the same message.
    world = v.is_object();
    auto p = vec2Of(world ? v.value("world", nlohmann::json()) : v);
    if (!p) return fail(std::string("\"") + what + "\" must be [x, y] or {\"world\": [x, y]}");
    at = *p;
    return true;
  }

  bool action(const nlohmann::json& v, Kind down, Kind move, Kind up, Kind& kind) {
    // A value that is not a string becomes empty text, matches no action and ends in the error
    // branch.
    const std::string a = v.is_string() ? v.get<std::string>() : "";
    if (a == "down")
      kind = down;
    else if (a == "move")
      kind = move;
    else if (a == "up")
      kind = up;
    else
      return fail("expected \"down\", \"move\" or \"up\", got " + describeJson(v));
    return true;
  }

  bool pointer(const nlohmann::json& e) {
    Kind kind;
    glm::vec2 at{0.0f};
    bool world = false, has = false;
    if (!action(e["pointer"], Kind::PointerDown, Kind::PointerMove, Kind::PointerUp, kind))
      return false;
    if (!position(e, kind != Kind::PointerUp, at, world, has)) return false;
    return add(kind, at, world, has);
  }

  bool touch(const nlohmann::json& e) {
    Kind kind;
    glm::vec2 at{0.0f};
    bool world = false, has = false;
    int finger = 0;
    if (!action(e["touch"], Kind::TouchDown, Kind::TouchMove, Kind::TouchUp, kind)) return false;
    // This range keeps push()'s index into lastFinger_ inside the array.
    if (e.contains("finger") && !number(e["finger"], "finger", 0, kMaxFinger, finger)) return false;
    if (!position(e, kind != Kind::TouchUp, at, world, has)) return false;
    if (!add(kind, at, world, has)) return false;
    // add() fills only the common fields, so the finger is set on the event just appended. A
    // failed add has to return first, or this would change an earlier event.
    script.events_.back().finger = finger;
    return true;
  }

  bool key(const nlohmann::json& e) {
    if (!e["key"].is_string()) return fail("\"key\" must be a key name");
    const std::string name = e["key"].get<std::string>();
    const bool back = name == "back";
    // "back" is mapped by hand; other names go through SDL's own lookup.
    const SDL_Keycode code = back ? SDLK_AC_BACK : SDL_GetKeyFromName(name.c_str());
    const SDL_Scancode scan = back ? SDL_SCANCODE_AC_BACK : SDL_GetScancodeFromName(name.c_str());
    // Only the keycode decides. A name that SDL knows as a character but not as a scancode is
    // still accepted, with an unknown scancode.
    if (code == SDLK_UNKNOWN) return fail("unknown key \"" + name + "\"");
    const nlohmann::json& given = e.contains("action") ? e["action"] : nlohmann::json("press");
    const std::string a = given.is_string() ? given.get<std::string>() : "";
    if (a != "press" && a != "down" && a != "up")
      return fail("\"action\" must be \"press\", \"down\" or \"up\", got " + describeJson(given));
    // A press at frame 30 gives a KeyDown at 30 and a KeyUp at 31; "down" or "up" alone gives one
    // event on the entry's own frame.
    if (a != "up" && !addKey(Kind::KeyDown, code, scan, 0)) return false;
    return a == "down" || addKey(Kind::KeyUp, code, scan, a == "press" ? 1 : 0);
  }

  bool addKey(Kind kind, SDL_Keycode code, SDL_Scancode scan, int offset) {
    if (!add(kind, {}, false, false, offset)) return false;
    script.events_.back().keycode = code;
    script.events_.back().scancode = static_cast<int>(scan);
    return true;
  }

  bool tap(const nlohmann::json& e) {
    glm::vec2 at;
    bool world;
    if (!point(e["tap"], "tap", at, world)) return false;
    return add(Kind::PointerDown, at, world) && add(Kind::PointerUp, at, world, true, 1);
  }

  bool drag(const nlohmann::json& e) {
    const nlohmann::json& d = e["drag"];
    if (!d.is_object() || !d.contains("from") || !d.contains("to"))
      return fail("\"drag\" needs \"from\" and \"to\"");
    const auto from = vec2Of(d["from"]), to = vec2Of(d["to"]);
    if (!from || !to) return fail("\"from\" and \"to\" must be [x, y]");
    int n = 10;
    bool world = false;
    if (d.contains("frames") && !number(d["frames"], "frames", 1, kMaxDragFrames, n)) return false;
    if (d.contains("world") && !flag(d["world"], "world", world)) return false;
    // Counts the whole drag up front: one down, n moves and one up. The adds below therefore
    // cannot reach the limit, which is why the results of the first ones are not checked.
    if (script.events_.size() + static_cast<std::size_t>(n) + 2 > kMaxEvents)
      return fail("the script holds more than " + std::to_string(kMaxEvents) + " input events");
    add(Kind::PointerDown, *from, world);
    // Starts at 1 because the down already sits at `from`. From [100, 100] to [400, 300] in 10
    // frames, i = 1 gives (130, 120), i = 10 gives the end point, and the up follows at offset 11.
    for (int i = 1; i <= n; ++i)
      add(Kind::PointerMove, glm::mix(*from, *to, static_cast<float>(i) / static_cast<float>(n)),
          world, true, i);
    return add(Kind::PointerUp, *to, world, true, n + 1);
  }

  bool window(const nlohmann::json& e) {
    if (e.contains("resize")) {
      const nlohmann::json& r = e["resize"];
      glm::ivec2 size;
      if (!r.is_array() || r.size() != 2) return fail("\"resize\" must be [width, height]");
      if (!number(r[0], "resize", 1, kMaxWindowSide, size.x) ||
          !number(r[1], "resize", 1, kMaxWindowSide, size.y))
        return false;
      if (!add(Kind::Resize, {}, false, false)) return false;
      script.events_.back().size = size;
      return true;
    }
    // entry() comes here only when one of the three window keys is present, so without "resize"
    // and "focus" it must be "background".
    const char* key = e.contains("focus") ? "focus" : "background";
    bool on = false;
    if (!flag(e[key], key, on) ||
        !add(e.contains("focus") ? Kind::Focus : Kind::Background, {}, false, false))
      return false;
    script.events_.back().on = on;
    return true;
  }

  bool entry(const nlohmann::json& e) {
    if (!e.is_object()) return fail("must be an object");
    if (!e.contains("frame")) return fail("needs a \"frame\" (a whole number, 0 or more)");
    // The 0L matters: number() deduces a single T, and the limit and `frame` are both long.
    if (!number(e["frame"], "frame", 0L, kMaxFrame, frame)) return false;
    // Tested after the frame is read, so entries kept for the caller need a valid frame too.
    if (!isInput(e)) {
      script.others_.push_back({frame, e});
      return true;
    }
    // An entry yields one kind of input; if it holds several keys, the first match in this order
    // wins.
    if (e.contains("pointer")) return pointer(e);
    if (e.contains("touch")) return touch(e);
    if (e.contains("key")) return key(e);
    if (e.contains("tap")) return tap(e);
    if (e.contains("drag")) return drag(e);
    return window(e);
  }
};

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  const std::optional<nlohmann::json> doc = parseJson(text, error);
  if (!doc) {
    error = "input script: " + error;
    return std::nullopt;
  }
  if (!doc->is_array()) {
    error = "input script: must be a JSON list of entries";
    return std::nullopt;
  }
  InputScript script;
  Parser parser{script, error};
  // The parser's own index is the loop counter, so messages count entries from 0. The first bad
  // entry discards the whole script.
  for (parser.index = 0; parser.index < doc->size(); ++parser.index)
    if (!parser.entry((*doc)[parser.index])) return std::nullopt;
  // feed() and lastFrame() rely on this order. Entries may be written in any order, and a drag at
  // frame 80 overlaps a key at 85. The sort is stable so that a down written before an up on the
  // same frame stays first.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

// The cursor moves on before the push, so a skipped event is not tried again. Frames passed over
// are caught up: feed(8) after feed(5) pushes the events of 6, 7 and 8 together.
void InputScript::feed(long frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) push(events_[next_++]);
}

void InputScript::resize(const Event& e) {
  SDL_Window* window = SDL_GetWindowFromID(Input::windowId());
  if (!window) {
    logError("input script: no window to resize at frame " + std::to_string(e.frame) +
             "; event skipped");
    return;
  }
  SDL_SetWindowSize(window, e.size.x, e.size.y);
}

void InputScript::push(const Event& e) {
  glm::vec2 at = e.at;
  // Converted before the last position is stored, so a later bare "up" reuses screen pixels even
  // if the camera has moved since. An event skipped here leaves that stored position as it was.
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
      // Mouse events carry whole window coordinates, while lastPointer_ keeps the unrounded
      // pixels.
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
      // SDL's finger positions are fractions of the window with y down, hence the division and the
      // flip: y = 240 on a screen 960 high becomes 1 - 0.25 = 0.75.
      ev.tfinger.y = 1.0f - at.y / static_cast<float>(Screen::height());
      ev.tfinger.pressure = 1.0f;
      ev.tfinger.windowID = Input::windowId();
      break;
    }
    case Kind::Focus:
      ev.type = SDL_WINDOWEVENT;
      ev.window.windowID = Input::windowId();
      ev.window.event = e.on ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
      break;
    case Kind::Background:
      // The platform announces both halves; the second one follows in the same frame.
      ev.type = e.on ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_WILLENTERFOREGROUND;
      // SDL copies the event into its queue, so ev can be reused for the second half, which the
      // push at the end sends.
      SDL_PushEvent(&ev);
      ev.type = e.on ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
      break;
    case Kind::Resize:
      resize(e);
      // Returns past the final push because ev is still blank; the window reports the change
      // itself.
      return;
    case Kind::KeyDown:
    case Kind::KeyUp:
      ev.type = e.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      ev.key.state = e.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      ev.key.windowID = Input::windowId();
      ev.key.keysym.sym = e.keycode;
      ev.key.keysym.scancode = static_cast<SDL_Scancode>(e.scancode);
      break;
  }
  // SDL returns 0 when an event filter drops the event and a negative value on failure, so a
  // filtered event is not logged.
  if (SDL_PushEvent(&ev) < 0)
    logError(std::string("input script: event not queued: ") + SDL_GetError());
}

}  // namespace eng
