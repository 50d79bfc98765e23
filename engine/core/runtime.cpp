/*
 * Carries scene objects from creation through waking, starting and updating to teardown, with
 * frame() calling the steps in a fixed order. objects_ owns the memory, while byId_ and live_ tell
 * what still counts as alive. Teardown takes an object out of those two at once, but its memory
 * stays until collectGarbage(), so raw pointers in use during the frame hold. Callbacks may add,
 * disable or destroy things while a step runs, which is why loops work on copies, go by index or
 * check again before a call.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace eng {
namespace {
// Runtimes nest like a stack: the constructor keeps the runtime before it in previous_ and the
// destructor puts it back, so they have to end in the reverse order of their making.
Runtime* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-9;

void preorder(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) preorder(child->gameObject(), out);
}
}  // namespace

// A sequence's timer has an empty fn and names the sequence to resume instead. serial grows in
// order of creation; alive goes false when the timer fires or is dropped, and runTimers() erases
// it later.
struct Runtime::Timer {
  Component* owner;
  double due;
  unsigned long long serial;
  std::function<void()> fn;
  int sequence;  // 0: a plain timer
  bool alive = true;
};

Runtime::Runtime() : previous_(g_current) {
  g_current = this;
}

Runtime::~Runtime() {
  // An onDestroy may tear down a later root of this copied list, hence the check. The memory is
  // freed while this runtime is still the current one, for destructors that ask for it.
  for (GameObject* root : roots())
    if (isAlive(root)) tearDown(*root);
  collectGarbage();
  g_current = previous_;
}

Runtime& Runtime::current() {
  if (!g_current) {
    std::fputs("eng::Runtime::current(): no runtime exists\n", stderr);
    std::abort();
  }
  return *g_current;
}

Runtime* Runtime::currentOrNull() {
  return g_current;
}

// ---- Scenes ---------------------------------------------------------------------------

void Runtime::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()) ||
      buildList_[static_cast<size_t>(buildIndex)].empty()) {
    logError("loadScene: no scene at build index " + std::to_string(buildIndex) +
             "; staying in \"" + scene_.name + "\"");
    return;
  }
  // Only noted: frame() loads it after the destroy queue, and a later request before then replaces
  // this one.
  pendingScene_ = buildIndex;
}

bool Runtime::loadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size()) ||
      buildList_[static_cast<size_t>(buildIndex)].empty()) {
    logError("loadScene: no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  if (!loader_) {
    logError("loadScene: no scene loader is set");
    return false;
  }
  const std::string& file = buildList_[static_cast<size_t>(buildIndex)];
  // Build the new scene dormant first: a refused file leaves the old scene running.
  std::vector<GameObject*> before = std::move(dormant_);
  dormant_.clear();
  // With the depth raised, createObject() collects objects in dormant_, and a BuildScope that the
  // loader opens is not the outermost, so it wakes nothing when it closes.
  ++buildDepth_;
  const bool ok = loader_(*this, file);
  --buildDepth_;
  std::vector<GameObject*> built = std::move(dormant_);
  dormant_ = std::move(before);
  if (!ok) {
    for (GameObject* o : built)
      if (isAlive(o) && !o->transform().parent()) tearDown(*o);
    logError("loadScene: \"" + file + "\" refused; staying in \"" + scene_.name + "\"");
    return false;
  }
  // The new objects are still dormant, which is what tells them from the old scene's roots here.
  for (GameObject* root : roots())
    if (!root->persistent_ && !root->dormant_) tearDown(*root);
  // "levels/Menu.txt" gives "Menu". Without a slash, npos + 1 wraps to 0 and the search for the
  // dot gets the whole name.
  std::string stem = file.substr(file.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find_last_of('.'));
  scene_ = Scene{stem, buildIndex, file};
  sceneLoaded_ = true;
  reported_.clear();
  rest_.wake();  // a new screen shows its loops for a whole quiet spell
  awaken(std::move(built));
  runStarts();
  return true;
}

// ---- Objects --------------------------------------------------------------------------

GameObject& Runtime::createObject(std::string name, Transform* parent) {
  // Ids only count up, so a stale id finds nothing rather than a newer object.
  const ObjectId id = nextId_++;
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), id));
  GameObject& o = *objects_.back();
  byId_[id] = &o;
  live_.insert(&o);
  if (building()) {
    o.dormant_ = true;
    dormant_.push_back(&o);
  }
  if (parent) o.transform().setParent(parent, false);
  return o;
}

void Runtime::destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  std::vector<GameObject*> subtree;
  preorder(object, subtree);
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) deactivate(*c);
    o->pendingDestroy_ = true;
  }
  // By id, as the object may be torn down by other means first; the queue then finds nothing and
  // skips it. Children need no entry of their own, since tearDown() takes the whole subtree.
  destroyQueue_.push_back(object.id());
}

void Runtime::destroyImmediate(GameObject& object) {
  if (isAlive(&object)) tearDown(object);
}

void Runtime::dontDestroyOnLoad(GameObject& object) {
  Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  t->gameObject().persistent_ = true;
}

GameObject* Runtime::object(ObjectId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

bool Runtime::isAlive(const GameObject* o) const {
  return live_.count(o) != 0;  // never reads *o: it may be gone
}

GameObject* Runtime::find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->pendingDestroy_ && !o->dormant_ && o->name == name && o->activeInHierarchy())
      return o.get();
  return nullptr;
}

std::vector<GameObject*> Runtime::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent() && isAlive(o.get())) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Runtime::objects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (isAlive(o.get())) out.push_back(o.get());
  return out;
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime_(runtime) {
  ++runtime_.buildDepth_;
}

Runtime::BuildScope::~BuildScope() {
  if (--runtime_.buildDepth_ > 0) return;  // the outermost scope wakes everything
  std::vector<GameObject*> built = std::move(runtime_.dormant_);
  runtime_.dormant_.clear();
  runtime_.awaken(std::move(built));
}

// ---- Lifecycle ------------------------------------------------------------------------

void Runtime::registerComponent(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
}

void Runtime::awaken(std::vector<GameObject*> built) {
  for (GameObject* o : built) o->dormant_ = false;
  // Every component is created before any is enabled, and all before any start.
  for (GameObject* o : built) {
    if (!isAlive(o) || o->pendingDestroy_ || !o->activeInHierarchy()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_ || !c.enabled_ || o->pendingDestroy_) continue;
      c.created_ = true;
      c.onCreate();
    }
  }
  for (GameObject* o : built)
    if (isAlive(o) && o->activeInHierarchy())
      for (size_t i = 0; i < o->components_.size(); ++i) activate(*o->components_[i]);
}

// Brings a component to life as far as it still needs: onCreate once ever, then onEnable, then a
// place in the queue for start. Calling it again while enabled does nothing.
void Runtime::activate(Component& c) {
  if (c.destroyed_ || !c.enabled_ || c.owner_->pendingDestroy_ || !c.owner_->activeInHierarchy())
    return;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
    if (!c.enabled_ || c.owner_->pendingDestroy_ || !c.owner_->activeInHierarchy()) return;
  }
  if (c.enableFired_) return;
  c.enableFired_ = true;
  c.onEnable();
  // A component switched off and on before it started is queued twice; runStarts() skips the
  // second entry by started_.
  if (!c.started_) pendingStart_.push_back(&c);
}

void Runtime::deactivate(Component& c) {
  if (!c.enableFired_) return;
  c.enableFired_ = false;
  c.onDisable();
}

// Follows a change in whether root is active. When switching on, the whole subtree gets its
// onCreate pass before the onEnable pass, as in awaken(); dormant objects are left for awaken()
// itself.
void Runtime::refreshSubtree(GameObject& root) {
  std::vector<GameObject*> subtree;
  preorder(root, subtree);
  if (root.activeInHierarchy()) {
    std::vector<GameObject*> active;
    for (GameObject* o : subtree)
      if (o->activeInHierarchy() && !o->dormant_) active.push_back(o);
    for (GameObject* o : active)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (!c.created_ && c.enabled_ && !o->pendingDestroy_) {
          c.created_ = true;
          c.onCreate();
        }
      }
    for (GameObject* o : active)
      for (size_t i = 0; i < o->components_.size(); ++i) activate(*o->components_[i]);
  } else {
    for (GameObject* o : subtree)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        // Sequences end for good when their object goes inactive; plain timers run on.
        stopSequences(c);
        deactivate(c);
      }
  }
}

// Goes in stages over the whole subtree: onDisable, then onDestroy, then the listeners, and last
// the removal from byId_ and live_. During those callbacks the objects can thus still be looked up
// by id.
void Runtime::tearDown(GameObject& root) {
  std::vector<GameObject*> subtree;
  preorder(root, subtree);
  for (GameObject* o : subtree) {
    o->pendingDestroy_ = true;
    for (auto& c : o->components_) deactivate(*c);
  }
  for (GameObject* o : subtree)
    for (auto& c : o->components_) {
      dropTimers(*c);
      if (c->created_ && !c->destroyed_) c->onDestroy();
      c->destroyed_ = true;
      // Blanked, not erased: runUpdates() may be partway through this list, and erasing would
      // shift the entries after it.
      components_[c->slot_] = nullptr;
    }
  for (GameObject* o : subtree)
    for (auto& listener : destroyListeners_) listener(*o);
  // A parent that lives on must not keep a pointer to this child.
  root.transform().setParent(nullptr, false);
  for (GameObject* o : subtree) {
    byId_.erase(o->id());
    live_.erase(o);
  }
  tornDown_ += subtree.size();  // freed by collectGarbage, once nothing iterates over them
}

void Runtime::collectGarbage() {
  if (tornDown_ == 0) return;
  tornDown_ = 0;
  // Holds the dead until this function returns, because the filter on pendingStart_ below still
  // reads their components.
  std::vector<std::unique_ptr<GameObject>> dead;
  size_t kept = 0;
  for (auto& slot : objects_) {
    if (isAlive(slot.get()))
      objects_[kept++] = std::move(slot);
    else
      dead.push_back(std::move(slot));
  }
  objects_.resize(kept);
  size_t n = 0;
  for (Component* c : components_)
    if (c) {
      c->slot_ = n;
      components_[n++] = c;
    }
  components_.resize(n);
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](Component* c) { return c->destroyed_; }),
                      pendingStart_.end());
}

void Runtime::runStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
      // Things may have changed since queueing. A component skipped for being disabled is queued
      // again by activate() when it comes back.
      if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->start();
    }
    // Components enabled by a start wait for the next frame's start step.
    break;
  }
}

void Runtime::runUpdates() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->update();
  }
}

void Runtime::runDestroyQueue() {
  // Moved out first: a destroy() called during these teardowns goes into the next frame's queue.
  std::vector<ObjectId> queue = std::move(destroyQueue_);
  destroyQueue_.clear();
  for (ObjectId id : queue)
    if (GameObject* o = object(id)) tearDown(*o);
}

// ---- Timers and sequences -------------------------------------------------------------

void Runtime::addTimer(Component& owner, double due, std::function<void()> fn, int sequence) {
  timers_.push_back(
      std::make_unique<Timer>(Timer{&owner, due, nextTimerSerial_++, std::move(fn), sequence}));
}

void Runtime::dropTimers(const Component& owner) {
  // Only marked dead, because a timer's callback can lead here while runTimers() goes through the
  // list.
  for (auto& t : timers_)
    if (t->owner == &owner) t->alive = false;
  for (auto& [id, seq] : sequences_)
    if (seq.owner == &owner) seq.alive = false;
}

void Runtime::stopSequences(const Component& owner) {
  for (auto& [id, seq] : sequences_)
    if (seq.owner == &owner) seq.alive = false;
}

// Runs steps until one waits, then leaves a timer that calls back here. With action, wait 0.5,
// action at time 2, the first action runs and a timer is set for 2.5; its call runs the second
// action and ends the sequence.
void Runtime::runSequence(Component& owner, int id) {
  auto it = sequences_.find(id);
  while (it != sequences_.end() && it->second.alive && it->second.next < it->second.steps.size()) {
    SequenceStep step = it->second.steps[it->second.next++];
    if (step.action) {
      step.action();
      it = sequences_.find(id);  // the action may have started or stopped sequences
      continue;
    }
    const float wait = step.waitFn ? step.waitFn() : step.waitSeconds;
    addTimer(owner, time_ + wait, {}, id);
    return;
  }
  if (it != sequences_.end()) it->second.alive = false;
}

void Runtime::runTimers() {
  // Timers added by the callbacks below get serials from here on and wait for the next frame, so
  // one that sets itself again with no delay can't loop forever.
  const unsigned long long limit = nextTimerSerial_;
  std::vector<Timer*> due;
  for (auto& t : timers_)
    if (t->alive && t->serial < limit && t->due <= time_ + kTimeEpsilon) due.push_back(t.get());
  std::stable_sort(due.begin(), due.end(),
                   [](const Timer* a, const Timer* b) { return a->due < b->due; });
  for (Timer* t : due) {
    if (!t->alive) continue;
    t->alive = false;
    if (t->sequence == 0) {
      t->fn();
    } else {
      auto it = sequences_.find(t->sequence);
      if (it != sequences_.end() && it->second.alive) runSequence(*t->owner, t->sequence);
    }
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->alive; }),
                timers_.end());
  for (auto it = sequences_.begin(); it != sequences_.end();) {
    const bool waiting = std::any_of(timers_.begin(), timers_.end(),
                                     [&](auto& t) { return t->sequence == it->first; });
    it = (!it->second.alive && !waiting) ? sequences_.erase(it) : std::next(it);
  }
}

// ---- Frame ----------------------------------------------------------------------------

void Runtime::setHook(Phase phase, Hook hook) {
  if (hook)
    hooks_[phase] = std::move(hook);
  else
    hooks_.erase(phase);
}

void Runtime::addDestroyListener(std::function<void(GameObject&)> listener) {
  destroyListeners_.push_back(std::move(listener));
}

void Runtime::frame(float deltaSeconds) {
  auto run = [this](Phase p) {
    auto it = hooks_.find(p);
    if (it != hooks_.end()) it->second();
  };
  deltaTime_ = deltaSeconds;
  time_ += deltaSeconds;
  ++frameCount_;
  run(Phase::Input);
  rest_.advance(deltaSeconds);
  run(Phase::UiEvents);
  fixedAccumulator_ += deltaSeconds;
  int steps = 0;
  // A frame of 0.05 s runs two steps and carries 0.01 s over to the next.
  while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
    run(Phase::Physics);
    fixedAccumulator_ -= kFixedStep;
    ++steps;
  }
  // After a stall the backlog is cut to one step at most: 1 s runs 8 steps (0.16 s), and of the
  // 0.84 s left only 0.02 s is kept.
  if (steps == kMaxFixedStepsPerFrame)
    fixedAccumulator_ = std::min<double>(fixedAccumulator_, kFixedStep);
  run(Phase::PointerColliders);
  runStarts();
  runUpdates();
  runTimers();
  run(Phase::Tweens);
  runDestroyQueue();
  if (pendingScene_ >= 0 && (!gate_ || gate_(pendingScene_))) {
    const int index = pendingScene_;
    // Cleared before the load, so a loadScene() made by the new scene's own callbacks stands for a
    // later frame.
    pendingScene_ = -1;
    loadSceneNow(index);
  }
  run(Phase::Render);
  collectGarbage();
  if (sceneLoaded_) {
    sceneLoaded_ = false;
    for (auto& listener : sceneLoadListeners_) listener();
  }
}

void Runtime::addSceneLoadListener(std::function<void()> listener) {
  sceneLoadListeners_.push_back(std::move(listener));
}

void Runtime::addQuitListener(std::function<void()> listener) {
  quitListeners_.push_back(std::move(listener));
}

void Runtime::quit() {
  // The flag is set before the listeners run, so one that calls quit() again returns here. Nothing
  // stops at once: frame() doesn't look at the flag.
  if (quitRequested_) return;
  quitRequested_ = true;
  for (auto& l : quitListeners_) l();
}

}  // namespace eng
