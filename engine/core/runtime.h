#pragma once
// The scene runtime: owns every scene object, runs the frame, loads scenes by build index.
//
// Frame order (Runtime::frame), the one place it is written down:
//   1. Phase::Input            read the platform's events (input backend); then the rest
//                              clock advances (rest.h)
//   2. Phase::UiEvents         presses on controls, selection, button actions (UI backend)
//   3. Phase::Physics          zero or more fixed steps of kFixedStep with trigger callbacks
//   4. Phase::PointerColliders pointer press / drag / release on 2D colliders
//   5. start                   for components that are enabled and not yet started
//   6. update                  every active, enabled, started component, in creation order
//   7. timers                  due one-shot timers and timed-sequence steps
//   8. Phase::Tweens           tweens advance; completion callbacks
//   9. destruction             objects passed to destroy() are torn down
//  10. scene load              when loadScene() was asked for: old scene out, new scene in,
//                              created, enabled and started
//  11. Phase::Render           draw (render backend), screenshots
//  12. after a scene load      scene-load listeners, once the old scene's objects are freed
// Components added during a frame are started in the next frame's start step (or in step 10
// when they came with a scene), before their first update.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/rest.h"

namespace eng {

enum class Phase { Input, UiEvents, Physics, PointerColliders, Tweens, Render };

struct Scene {
  std::string name;  // the file's stem, e.g. "MainMenu"
  int buildIndex = -1;
  std::string file;
};

class Runtime {
 public:
  static constexpr float kFixedStep = 0.02f;
  /// Physics steps at most this many times per frame, so a stalled frame cannot snowball.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime that components run in; the one constructed last and still alive.
  static Runtime& current();
  static Runtime* currentOrNull();

  // ---- Scenes -------------------------------------------------------------------------
  /// The build list: index -> scene file path.
  void setBuildList(std::vector<std::string> files) { buildList_ = std::move(files); }
  const std::vector<std::string>& buildList() const { return buildList_; }
  /// Builds the objects of `file` into this runtime (inside a build scope). Returns false and
  /// logs when the file is refused; the objects it made are then destroyed again.
  using SceneLoader = std::function<bool(Runtime&, const std::string& file)>;
  void setSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
  /// Asks for `buildIndex` to replace the current scene at the end of this frame. An index
  /// without a scene logs a line and changes nothing.
  void loadScene(int buildIndex);
  /// Asked at the end of a frame before a scene that loadScene asked for is loaded: false keeps
  /// it waiting for a later frame (in the browser, while the scene's files are on their way).
  using SceneGate = std::function<bool(int buildIndex)>;
  void setSceneGate(SceneGate gate) { gate_ = std::move(gate); }
  /// Loads at once (the first scene of a run, tests). Returns false when nothing was loaded.
  bool loadSceneNow(int buildIndex);
  const Scene& activeScene() const { return scene_; }

  // ---- Objects ------------------------------------------------------------------------
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  /// Destroys the object (and its children) at the end of the frame.
  void destroy(GameObject& object);
  /// Destroys at once; never call while the runtime iterates (from a hook or callback).
  void destroyImmediate(GameObject& object);
  /// Keeps the root of `object` alive across scene loads.
  void dontDestroyOnLoad(GameObject& object);
  /// The live object with this id, or none.
  GameObject* object(ObjectId id) const;
  /// Whether `object` is one of the live objects; safe on a pointer to a destroyed one. Its
  /// memory may since hold a new object, though: hold an ObjectId where that matters.
  bool isAlive(const GameObject* object) const;
  /// The first object with `name` that is active in the hierarchy, or none.
  GameObject* find(std::string_view name) const;
  /// Root objects in creation order.
  std::vector<GameObject*> roots() const;
  /// Every live object, in creation order.
  std::vector<GameObject*> objects() const;

  /// While a build scope is open, new objects and components stay dormant; closing the last
  /// one creates, enables and queues the start of everything built inside it.
  class BuildScope {
   public:
    explicit BuildScope(Runtime& runtime);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Runtime& runtime_;
  };
  bool building() const { return buildDepth_ > 0; }

  // ---- Frame --------------------------------------------------------------------------
  using Hook = std::function<void()>;
  /// Sets the backend hook of a phase (one per phase; an empty function removes it).
  void setHook(Phase phase, Hook hook);
  /// Called before an object is torn down (tweens and physics forget it).
  void addDestroyListener(std::function<void(GameObject&)> listener);
  /// Called at the end of each frame in which a scene load took effect, once the old scene's
  /// objects are freed: what they alone held (pictures, sounds) can be let go then.
  void addSceneLoadListener(std::function<void()> listener);
  /// Runs one frame of `deltaSeconds`.
  void frame(float deltaSeconds);

  float time() const { return static_cast<float>(time_); }
  double timeExact() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  long frameCount() const { return frameCount_; }
  /// Whether the screen rests and how far its ambient loops move (rest.h).
  Rest& rest() { return rest_; }
  const Rest& rest() const { return rest_; }

  /// True the first time `line` is asked about since the current scene loaded: the run-time
  /// guards (engine/core/guard.h) write each of their lines once per scene.
  bool firstReport(const std::string& line) { return reported_.insert(line).second; }

  // ---- Quitting -----------------------------------------------------------------------
  /// Listeners run once, in order, when quit() is called first.
  void addQuitListener(std::function<void()> listener);
  void quit();
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class Component;
  friend class GameObject;
  struct Timer;

  void awaken(std::vector<GameObject*> objects);
  void activate(Component& c);
  void deactivate(Component& c);
  void refreshSubtree(GameObject& root);
  void registerComponent(Component& c);
  void tearDown(GameObject& object);
  void collectGarbage();
  void stopSequences(const Component& owner);
  void runStarts();
  void runUpdates();
  void runTimers();
  void runDestroyQueue();
  void performSceneLoad(int buildIndex);
  void addTimer(Component& owner, double due, std::function<void()> fn, int sequence);
  void runSequence(Component& owner, int sequence);
  void dropTimers(const Component& owner);

  std::vector<std::string> buildList_;
  SceneGate gate_;
  SceneLoader loader_;
  Scene scene_;
  int pendingScene_ = -1;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<ObjectId, GameObject*> byId_;
  std::unordered_set<const GameObject*> live_;
  ObjectId nextId_ = 1;
  std::vector<Component*> components_;  // creation order; compacted after destruction
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> dormant_;  // built inside a build scope, not yet awake
  size_t tornDown_ = 0;               // objects torn down since the last collectGarbage
  std::vector<ObjectId> destroyQueue_;
  int buildDepth_ = 0;

  std::map<Phase, Hook> hooks_;
  std::vector<std::function<void(GameObject&)>> destroyListeners_;
  std::vector<std::function<void()>> quitListeners_;
  std::vector<std::function<void()>> sceneLoadListeners_;
  bool sceneLoaded_ = false;                  // a load took effect since the listeners last ran
  std::unordered_set<std::string> reported_;  // guard lines written in this scene
  bool quitRequested_ = false;

  struct Sequence {
    Component* owner;
    std::string name;
    std::vector<SequenceStep> steps;
    size_t next = 0;
    bool alive = true;
  };
  std::vector<std::unique_ptr<Timer>> timers_;
  std::map<int, Sequence> sequences_;
  int nextSequence_ = 1;
  unsigned long long nextTimerSerial_ = 1;

  double time_ = 0.0;
  float deltaTime_ = 0.0f;
  double fixedAccumulator_ = 0.0;
  long frameCount_ = 0;
  Rest rest_;
  Runtime* previous_ = nullptr;
};

/// The static face of the runtime for game code.
struct SceneManager {
  static void LoadScene(int buildIndex) { Runtime::current().loadScene(buildIndex); }
  static const Scene& GetActiveScene() { return Runtime::current().activeScene(); }
};

/// Game time of the current runtime.
struct Time {
  static float time() { return Runtime::current().time(); }
  static float deltaTime() { return Runtime::current().deltaTime(); }
  static float fixedDeltaTime() { return Runtime::kFixedStep; }
};

}  // namespace eng
