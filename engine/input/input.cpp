/*
 * Turns SDL's events into input state that code can poll once a frame. pump() runs from the hook
 * that install() sets: it clears the last frame's transitions, gives each event to the listeners
 * and then to handle(), and ends by copying the touches for the getters. Everything is kept in one
 * static State that the functions here share. A pointer press and release that arrive in the same
 * frame are reported in two, so polling code sees both.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"

namespace eng {

// Keys are looked up by SDL keycode with no translation, so Key's values have to match SDL's;
// these three stand as samples.
static_assert(static_cast<std::int32_t>(Key::Escape) == SDLK_ESCAPE);
static_assert(static_cast<std::int32_t>(Key::M) == SDLK_m);
static_assert(static_cast<std::int32_t>(Key::F11) == SDLK_F11);

namespace {

// A transition that had to wait because the opposite one was already seen this frame.
enum class Pending { None, Press, Release };

// At most one of wentDown and wentUp is set in a frame; the opposite change waits in pending for
// the next.
struct PointerState {
  glm::vec2 position{0.0f};
  bool held = false;  // as reported this frame
  bool wentDown = false;
  bool wentUp = false;
  Pending pending = Pending::None;
  glm::vec2 pendingPosition{0.0f};
};

struct TouchState {
  SDL_FingerID sdlId = 0;
  Touch touch;
  glm::vec2 lastFramePosition{0.0f};
  bool endPending = false;  // lifted in the frame it began; reported Ended next frame
};

struct State {
  std::uint32_t windowId = 0;
  PointerState pointer;
  std::vector<TouchState> touches;  // in the order the fingers went down
  std::vector<Touch> frameTouches;
  bool primaryIsFinger = false;
  SDL_FingerID primaryFinger = 0;
  bool backDown = false;
  bool backUp = false;
  std::set<std::int32_t> keysHeld, keysDown, keysUp;
  bool focus = true;
  bool background = false;
  bool hidden = false;  // minimised or hidden window
  bool acted = false;   // a player's event this frame
  int nextListenerId = 1;
  std::map<int, std::function<void(bool)>> pauseListeners;
  std::map<int, std::function<void(const SDL_Event&)>> eventListeners;
};

State& state() {
  static State s;
  return s;
}

// ---- Pointer ----------------------------------------------------------------------------

void pointerPress(glm::vec2 at) {
  PointerState& p = state().pointer;
  // The waiting release is forgotten, and the pointer goes on as one unbroken press.
  if (p.pending == Pending::Release) {  // pressed again before the release was reported
    p.pending = Pending::None;
    p.position = at;
    return;
  }
  if (p.held) return;
  if (p.wentUp) {
    p.pending = Pending::Press;
    p.pendingPosition = at;
    return;
  }
  p.held = true;
  p.wentDown = true;
  p.position = at;
}

void pointerRelease(glm::vec2 at) {
  PointerState& p = state().pointer;
  if (p.pending == Pending::Press) {  // a whole tap inside one frame after a release: dropped
    p.pending = Pending::None;
    return;
  }
  if (!p.held) return;
  p.position = at;
  // A click inside one frame: this frame shows wentDown and held, the next shows wentUp.
  if (p.wentDown) {
    p.pending = Pending::Release;
    return;
  }
  p.held = false;
  p.wentUp = true;
}

void pointerMove(glm::vec2 at) {
  PointerState& p = state().pointer;
  // Until a waiting press is reported, its moves must not shift the place of the release this
  // frame shows.
  if (p.pending == Pending::Press)
    p.pendingPosition = at;
  else
    p.position = at;
}

void beginPointerFrame() {
  PointerState& p = state().pointer;
  p.wentDown = false;
  p.wentUp = false;
  // The waiting change becomes this frame's own before new events are read, so they are judged
  // against it.
  const Pending pending = p.pending;
  p.pending = Pending::None;
  if (pending == Pending::Press) {
    p.held = true;
    p.wentDown = true;
    p.position = p.pendingPosition;
  } else if (pending == Pending::Release) {
    p.held = false;
    p.wentUp = true;
  }
}

// ---- Coordinates ------------------------------------------------------------------------

// Screen pixels per window point (high-DPI windows have more). Without a window they agree.
glm::vec2 pixelsPerPoint() {
  if (SDL_Window* w = SDL_GetWindowFromID(state().windowId)) {
    int ww = 0, wh = 0;
    // The window's size is in points, Screen's in pixels: 540 points across 1080 pixels give a
    // scale of 2.
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0)
      return {static_cast<float>(Screen::width()) / static_cast<float>(ww),
              static_cast<float>(Screen::height()) / static_cast<float>(wh)};
  }
  return glm::vec2(1.0f);
}

// SDL counts y from the top, the game from the bottom: with 960 pixels of height and a scale of 1,
// y = 100 becomes 860.
glm::vec2 fromWindow(int x, int y) {
  const glm::vec2 scale = pixelsPerPoint();
  return {static_cast<float>(x) * scale.x,
          static_cast<float>(Screen::height()) - static_cast<float>(y) * scale.y};
}

glm::vec2 fromNormalised(float x, float y) {
  return {x * static_cast<float>(Screen::width()),
          (1.0f - y) * static_cast<float>(Screen::height())};
}

// ---- Touches ----------------------------------------------------------------------------

int lowestFreeFingerId() {
  // Ids are reused from the bottom: with 0 and 2 taken, the next finger gets 1. A touch that has
  // ended keeps its id until the next frame drops it.
  const auto& touches = state().touches;
  for (int id = 0;; ++id)
    if (std::none_of(touches.begin(), touches.end(),
                     [id](const TouchState& t) { return t.touch.fingerId == id; }))
      return id;
}

TouchState* findTouch(SDL_FingerID id) {
  // An ended touch is passed over, since the same finger may already be down again as a new entry.
  // The returned pointer holds only until touches next grows or shrinks.
  for (TouchState& t : state().touches)
    if (t.sdlId == id && t.touch.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

void fingerDown(const SDL_TouchFingerEvent& e) {
  State& s = state();
  const glm::vec2 at = fromNormalised(e.x, e.y);
  if (TouchState* t = findTouch(e.fingerId)) {  // lifted and down again within one frame
    t->endPending = false;
    t->touch.position = at;
    return;
  }
  TouchState t;
  t.sdlId = e.fingerId;
  t.touch.fingerId = lowestFreeFingerId();
  t.touch.position = at;
  t.lastFramePosition = at;
  t.touch.phase = TouchPhase::Began;
  s.touches.push_back(t);
  // Only a finger that comes down while nothing else drives the pointer takes it over. When it
  // lifts, fingers already down don't step in.
  if (!s.primaryIsFinger && !s.pointer.held) {
    s.primaryIsFinger = true;
    s.primaryFinger = e.fingerId;
    pointerPress(at);
  }
}

void fingerMove(const SDL_TouchFingerEvent& e) {
  State& s = state();
  TouchState* t = findTouch(e.fingerId);
  if (!t) return;
  const glm::vec2 at = fromNormalised(e.x, e.y);
  t->touch.position = at;
  // A touch that moves in its first frame stays Began; only deltaPosition shows the move.
  if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
  if (s.primaryIsFinger && s.primaryFinger == e.fingerId) pointerMove(at);
}

void fingerUp(const SDL_TouchFingerEvent& e) {
  State& s = state();
  TouchState* t = findTouch(e.fingerId);
  if (!t) return;
  const glm::vec2 at = fromNormalised(e.x, e.y);
  t->touch.position = at;
  // A tap inside one frame is Began now, Ended in the next and gone in the one after.
  if (t->touch.phase == TouchPhase::Began)
    t->endPending = true;
  else
    t->touch.phase = TouchPhase::Ended;
  if (s.primaryIsFinger && s.primaryFinger == e.fingerId) {
    s.primaryIsFinger = false;
    pointerRelease(at);
  }
}

void beginTouchFrame() {
  // Ended touches leave first, so that those turned to Ended just below are still seen for this
  // frame.
  auto& touches = state().touches;
  touches.erase(
      std::remove_if(touches.begin(), touches.end(),
                     [](const TouchState& t) { return t.touch.phase == TouchPhase::Ended; }),
      touches.end());
  for (TouchState& t : touches) {
    t.touch.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
    t.endPending = false;
    t.lastFramePosition = t.touch.position;
  }
}

void endTouchFrame() {
  State& s = state();
  s.frameTouches.clear();
  for (TouchState& t : s.touches) {
    t.touch.deltaPosition = t.touch.position - t.lastFramePosition;
    s.frameTouches.push_back(t.touch);
  }
}

// ---- Keys and window --------------------------------------------------------------------

bool isBack(SDL_Scancode code) {
  return code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK;
}

// Unlike the pointer, a key can report down and up in the same frame; keyHeld() is then false.
void key(const SDL_KeyboardEvent& e) {
  State& s = state();
  const std::int32_t code = e.keysym.sym;
  if (e.type == SDL_KEYDOWN) {
    if (e.repeat || s.keysHeld.count(code)) return;
    s.keysHeld.insert(code);
    s.keysDown.insert(code);
    if (isBack(e.keysym.scancode)) s.backDown = true;
  } else {
    // A release without a known press, as after a reset() with the key down, is ignored.
    if (!s.keysHeld.erase(code)) return;
    s.keysUp.insert(code);
    if (isBack(e.keysym.scancode)) s.backUp = true;
  }
}

// Applies a change of focus, background or visibility and tells the pause listeners when
// paused() flips.
void setWindowState(bool focus, bool background, bool hidden) {
  State& s = state();
  // Compared as a whole: losing focus and then being minimised pauses once, and the game resumes
  // only when both are undone.
  const bool before = Input::paused();
  s.focus = focus;
  s.background = background;
  s.hidden = hidden;
  const bool after = Input::paused();
  if (before == after) return;
  auto listeners = s.pauseListeners;  // a listener may remove itself
  for (auto& [id, fn] : listeners) fn(after);
}

void window(const SDL_WindowEvent& e) {
  const State& s = state();
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      setWindowState(false, s.background, s.hidden);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setWindowState(true, s.background, s.hidden);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      setWindowState(s.focus, s.background, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      setWindowState(s.focus, s.background, false);
      break;
    default:
      break;
  }
}

void handle(const SDL_Event& e) {
  State& s = state();
  // Marks activity even for events that change nothing else here, such as the wheel, a right click
  // or a key's auto-repeat.
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      s.acted = true;
      break;
    default:
      break;
  }
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches synthesise mouse events too; the fingers already drive the pointer.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (s.primaryIsFinger) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        pointerPress(fromWindow(e.button.x, e.button.y));
      else
        pointerRelease(fromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && !s.primaryIsFinger)
        pointerMove(fromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse pretending to be a finger
      if (e.type == SDL_FINGERDOWN) fingerDown(e.tfinger);
      if (e.type == SDL_FINGERMOTION) fingerMove(e.tfinger);
      if (e.type == SDL_FINGERUP) fingerUp(e.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key);
      break;
    case SDL_WINDOWEVENT:
      window(e.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setWindowState(s.focus, true, s.hidden);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setWindowState(s.focus, false, s.hidden);
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      if (Runtime* rt = Runtime::currentOrNull()) rt->quit();
      break;
    default:
      break;
  }
}

}  // namespace

void Input::install(Runtime& rt) {
  if (!SDL_WasInit(SDL_INIT_EVENTS) && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    logError(std::string("input: SDL events unavailable: ") + SDL_GetError());
  reset();
  // Capturing rt by reference works because the hook is stored in rt itself and goes with it.
  rt.setHook(Phase::Input, [&rt] {
    // pump() comes first, since playerActed() tells of the frame just read; frame() advances the
    // rest clock after this hook, so the wake counts at once.
    pump();
    if (playerActed()) rt.rest().wake();
  });
}

// Forgets presses, touches and window flags but keeps the window id and the listeners. The id
// counter goes on too, or an old id could come to name a new listener.
void Input::reset() {
  State& s = state();
  const std::uint32_t window = s.windowId;
  auto pause = std::move(s.pauseListeners);
  auto events = std::move(s.eventListeners);
  const int nextId = s.nextListenerId;
  s = State{};
  s.windowId = window;
  s.pauseListeners = std::move(pause);
  s.eventListeners = std::move(events);
  s.nextListenerId = nextId;
}

void Input::pump() {
  State& s = state();
  beginPointerFrame();
  beginTouchFrame();
  s.backDown = s.backUp = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.acted = false;
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // A copy, so a listener may add or remove listeners. They see the event before handle()
      // does, while the getters still show the state before it.
      auto listeners = s.eventListeners;
      for (auto& [id, fn] : listeners) fn(e);
      handle(e);
    }
  }
  endTouchFrame();
}

void Input::setWindowId(std::uint32_t id) {
  state().windowId = id;
}
std::uint32_t Input::windowId() {
  return state().windowId;
}

// The inverse of fromWindow(): with a scale of 2 and 1920 pixels of height, pixel (200, 1720)
// gives window point (100, 100).
glm::ivec2 Input::screenToWindow(glm::vec2 pixels) {
  const glm::vec2 scale = pixelsPerPoint();
  const glm::vec2 window{pixels.x / scale.x,
                         (static_cast<float>(Screen::height()) - pixels.y) / scale.y};
  // Scripts may aim far off screen: held at int's ends rather than converted out of range.
  return {truncateToInt(std::round(window.x)), truncateToInt(std::round(window.y))};
}

glm::vec2 Input::pointerPosition() {
  return state().pointer.position;
}
bool Input::pointerWentDown() {
  return state().pointer.wentDown;
}
bool Input::pointerHeld() {
  return state().pointer.held;
}
bool Input::pointerWentUp() {
  return state().pointer.wentUp;
}

int Input::touchCount() {
  return static_cast<int>(state().frameTouches.size());
}

// index is a place in this frame's list, not a fingerId: once finger 0 is gone, finger 1 sits at
// index 0.
Touch Input::getTouch(int index) {
  const auto& touches = state().frameTouches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    logError("Input.getTouch: index " + std::to_string(index) + " out of range (" +
             std::to_string(touches.size()) + " touches)");
    return Touch{};
  }
  return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
  return state().frameTouches;
}

bool Input::backWentDown() {
  return state().backDown;
}
bool Input::backWentUp() {
  return state().backUp;
}
bool Input::keyWentDown(std::int32_t keycode) {
  return state().keysDown.count(keycode) > 0;
}
bool Input::keyHeld(std::int32_t keycode) {
  return state().keysHeld.count(keycode) > 0;
}
bool Input::keyWentUp(std::int32_t keycode) {
  return state().keysUp.count(keycode) > 0;
}

// A button or finger held still sends no events, so both are counted from the state, or a long
// press would let the screen rest.
bool Input::playerActed() {
  const State& s = state();
  return s.acted || s.pointer.held || !s.touches.empty();
}

bool Input::hasFocus() {
  return state().focus;
}
bool Input::inBackground() {
  return state().background;
}
bool Input::paused() {
  const State& s = state();
  return !s.focus || s.background || s.hidden;
}

// Sleeps until an event is queued; a negative time waits without limit. Lacking SDL events it
// returns at once.
void Input::waitForEvent(double seconds) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  // Without an event to fill, SDL leaves the event queued for the next pump.
  if (seconds < 0.0) {
    if (SDL_WaitEvent(nullptr) == 0) logError(std::string("input: cannot wait: ") + SDL_GetError());
    return;
  }
  // SDL keeps its last error until cleared, and an old one would make a plain timeout look like a
  // failure.
  SDL_ClearError();
  // Rounded up, or 0.4 ms would become 0 and not wait at all. The cap of an hour keeps the product
  // within an int.
  const int ms = static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000.0));
  // 0 is both "timed out" and "failed"; only a failure leaves an error behind.
  if (SDL_WaitEventTimeout(nullptr, ms) == 0 && *SDL_GetError())
    logError(std::string("input: cannot wait: ") + SDL_GetError());
}

int Input::addPauseListener(std::function<void(bool)> listener) {
  State& s = state();
  const int id = s.nextListenerId++;
  s.pauseListeners[id] = std::move(listener);
  return id;
}

int Input::addEventListener(std::function<void(const SDL_Event&)> listener) {
  State& s = state();
  const int id = s.nextListenerId++;
  s.eventListeners[id] = std::move(listener);
  return id;
}

// Both kinds of listener draw ids from one counter, so an id sits in at most one of these maps; an
// unknown id does nothing.
void Input::removeListener(int id) {
  state().pauseListeners.erase(id);
  state().eventListeners.erase(id);
}

}  // namespace eng
