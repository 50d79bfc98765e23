/*
 * Checks how the runtime swaps scenes: when a requested load takes effect, what survives it and
 * what a failed one leaves behind. The tests give the runtime a build list and a loader, load the
 * first scene at once with loadSceneNow, then request others by index with loadScene and run
 * frames to carry the request out. Results are read from activeScene, from the objects still
 * present and from the Journal that Probe components write.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "probe.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Returns the first object with exactly this name, or null. It goes through objects() and so also
// finds inactive ones, which rt.find leaves out.
GameObject* named(Runtime& rt, const std::string& name) {
  for (GameObject* o : rt.objects())
    if (o->name == name) return o;
  return nullptr;
}

TEST(SceneLoad, TakesEffectAtTheEndOfTheFrameAndNamesTheScene) {
  Journal j;
  Runtime rt;
  rt.setBuildList({"scenes/first.json", "second"});
  rt.setSceneLoader([&](Runtime& r, const std::string& file) {
    r.createObject(file).addComponent<Probe>(j, file);
    return true;
  });
  ASSERT_TRUE(rt.loadSceneNow(0));
  // The scene name is the file name without its folder and extension: \"scenes/first.json\" gives
  // \"first\".
  EXPECT_EQ(rt.activeScene().name, "first");
  EXPECT_EQ(rt.activeScene().buildIndex, 0);
  rt.loadScene(1);
  // The request alone changes nothing; the old scene stays active until the frame below has run.
  EXPECT_EQ(rt.activeScene().name, "first");
  rt.frame(kFrame);
  EXPECT_EQ(rt.activeScene().name, "second");
  EXPECT_EQ(named(rt, "scenes/first.json"), nullptr);
  EXPECT_NE(named(rt, "second"), nullptr);
}

TEST(SceneLoad, PersistentRootsSurviveAndKeepTheirChildren) {
  Journal j;
  Runtime rt;
  rt.setBuildList({"a", "b"});
  rt.setSceneLoader(probeLoader(j));
  ASSERT_TRUE(rt.loadSceneNow(0));
  GameObject* a = named(rt, "a");
  GameObject& child = rt.createObject("kid", &a->transform());
  // The call names the child, yet its parent must survive as well, or the child would go down with
  // it.
  rt.dontDestroyOnLoad(child);  // marks the root
  rt.loadScene(1);
  rt.frame(kFrame);
  EXPECT_TRUE(rt.isAlive(a));
  EXPECT_TRUE(rt.isAlive(&child));
  EXPECT_NE(named(rt, "b"), nullptr);
}

TEST(SceneLoad, AKeptObjectLivesOnThroughLoadsUntilDestroyed) {
  Journal j;
  Runtime rt;
  rt.setBuildList({"room", "stage", "broken"});
  rt.setSceneLoader(probeLoader(j));
  ASSERT_TRUE(rt.loadSceneNow(0));
  GameObject& figure = rt.createObject("figure");
  auto& probe = figure.addComponent<Probe>(j, "figure");
  GameObject& dress = rt.createObject("dress", &figure.transform());
  rt.frame(kFrame);
  int fired = 0;
  // A timer and a sequence of the same length are both pending when the scene changes, so each
  // adds one to fired if it survives.
  probe.after(0.1f, [&] { ++fired; });
  probe.startSequence({SequenceStep::wait(0.1f), SequenceStep::call([&] { ++fired; })});
  rt.dontDestroyOnLoad(figure);
  // Drops the create, enable and start of the figure, so that the counts below see only what the
  // loads cause.
  j.clear();

  rt.loadScene(1);
  rt.frame(kFrame);
  rt.loadScene(2);  // refused: everything stays
  // With the frame above this makes 11 frames, about 0.183 s: past the 0.1 s waits, and the source
  // of the 11 updates counted below.
  for (int i = 0; i < 10; ++i) rt.frame(kFrame);
  EXPECT_EQ(rt.activeScene().name, "stage");
  EXPECT_EQ(named(rt, "room"), nullptr);
  ASSERT_TRUE(rt.isAlive(&figure));
  EXPECT_TRUE(rt.isAlive(&dress));
  EXPECT_EQ(fired, 2);  // its timer and its sequence went on in the new scene
  // Neither torn down nor made again: it just keeps updating.
  EXPECT_EQ(std::count(j.begin(), j.end(), "figure.update"), 11);
  EXPECT_EQ(std::count(j.begin(), j.end(), "figure.create"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "figure.destroy"), 0);

  // The id is copied while the figure is alive, to look it up after it is gone.
  const ObjectId id = figure.id();
  // The mark from dontDestroyOnLoad does not protect against an explicit destroy.
  rt.destroy(figure);
  rt.loadScene(0);  // destroyed in the frame of a load: gone before the load, not kept
  rt.frame(kFrame);
  EXPECT_FALSE(rt.object(id));
  EXPECT_FALSE(rt.isAlive(&figure));  // asked of freed memory without reading it
  EXPECT_EQ(std::count(j.begin(), j.end(), "figure.destroy"), 1);
  EXPECT_EQ(rt.activeScene().name, "room");
}

TEST(SceneLoad, BadIndexOrRefusedFileLeavesTheSceneRunning) {
  Journal j;
  LogCapture capture;
  Runtime rt;
  rt.setBuildList({"a", "broken", ""});
  rt.setSceneLoader(probeLoader(j));
  ASSERT_TRUE(rt.loadSceneNow(0));
  // Index 1 names the file probeLoader refuses, while 7 and -1 lie outside the list. Each request
  // gets its own frame, as a later one in the same frame would replace it.
  for (int index : {1, 2, 7, -1}) {
    rt.loadScene(index);
    rt.frame(kFrame);
    EXPECT_EQ(rt.activeScene().name, "a") << index;
    EXPECT_NE(named(rt, "a"), nullptr) << index;
  }
  EXPECT_TRUE(capture.contains("no scene at build index 2"));
  EXPECT_TRUE(capture.contains("no scene at build index 7"));
  EXPECT_TRUE(capture.contains("\"broken\" refused"));
}

TEST(SceneLoad, TheLaterRequestInAFrameWins) {
  Journal j;
  Runtime rt;
  rt.setBuildList({"a", "b", "c"});
  rt.setSceneLoader(probeLoader(j));
  ASSERT_TRUE(rt.loadSceneNow(0));
  rt.loadScene(1);
  rt.loadScene(2);
  rt.frame(kFrame);
  EXPECT_EQ(rt.activeScene().name, "c");
  // The second request replaced the first, so after the frame nothing of b is there.
  EXPECT_EQ(named(rt, "b"), nullptr);
}

TEST(SceneLoad, TimersAndSequencesDieWithTheirScene) {
  Journal j;
  Runtime rt;
  rt.setBuildList({"a", "b"});
  rt.setSceneLoader(probeLoader(j));
  ASSERT_TRUE(rt.loadSceneNow(0));
  auto* p = named(rt, "a")->getComponent<Probe>();
  int fired = 0;
  p->after(0.5f, [&] { ++fired; });
  p->startSequence({SequenceStep::wait(0.5f), SequenceStep::call([&] { ++fired; })});
  // The load happens in the first of the 60 frames, long before 0.5 s. The remaining frames run
  // past that time, so a timer or sequence that outlived its component would raise fired.
  rt.loadScene(1);
  for (int i = 0; i < 60; ++i) rt.frame(kFrame);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace eng::test
