/*
 * Pins down the order in which Runtime calls a component's lifecycle methods, mostly by comparing
 * a journal filled by Probe components with an exact list. Objects are made directly, by a scene
 * loader or inside a BuildScope; frame() then moves time on, and clearing the journal limits a
 * check to the calls made since. The journal is declared before the runtime because the probes
 * keep a reference to it. Separate tests cover log capture and the text form of numbers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "probe.h"

namespace eng::test {
namespace {

// Shorter than the 0.02 s fixed step, so a single frame may run no physics step.
constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, SceneComponentsAreAllCreatedAndEnabledBeforeAnyStartThenUpdateEachFrame) {
  Journal j;
  Runtime rt;
  // The scene's file name doubles as its contents: probeLoader splits "a,b" into two objects.
  rt.setBuildList({"a,b"});
  rt.setSceneLoader(probeLoader(j));
  ASSERT_TRUE(rt.loadSceneNow(0));
  // Calls are grouped by stage, not by object, and the starts come within the load itself, before
  // any frame.
  EXPECT_EQ(j, (Journal{"a.create", "b.create", "a.enable", "b.enable", "a.start", "b.start"}));
  j.clear();
  rt.frame(kFrame);
  rt.frame(kFrame);
  EXPECT_EQ(j, (Journal{"a.update", "b.update", "a.update", "b.update"}));
}

TEST(Lifecycle, FrameOrderRunsHooksStartUpdateTimersTweensDestroyLoadRender) {
  Journal j;
  Runtime rt;
  for (auto [phase, name] : {std::pair{Phase::Input, "input"},
                             {Phase::UiEvents, "ui"},
                             {Phase::Physics, "physics"},
                             {Phase::PointerColliders, "pointer"},
                             {Phase::Tweens, "tweens"},
                             {Phase::Render, "render"}})
    rt.setHook(phase, [&j, n = std::string(name)] { j.push_back(n); });
  rt.setBuildList({"next"});
  rt.setSceneLoader(probeLoader(j));
  GameObject& o = rt.createObject("p");
  auto& p = o.addComponent<Probe>(j, "p");
  // Queues one piece of work for each late stage of the frame, then clears itself so that this
  // happens once.
  p.onUpdate = [&] {
    // A timer with no delay still fires in this frame, after the updates.
    p.after(0.0f, [&] { j.push_back("timer"); });
    rt.destroy(rt.createObject("doomed"));
    rt.addDestroyListener([&j](GameObject& g) {
      if (g.name == "doomed") j.push_back("destroyed");
    });
    // Only asks for the load; the old scene stays until the destroy stage is over.
    rt.loadScene(0);
    p.onUpdate = nullptr;
  };
  // Drops the create and enable calls noted while the probe was being added.
  j.clear();
  // 0.021 s: exactly one fixed step of 0.02.
  rt.frame(0.021f);
  // The old scene's probe is disabled and destroyed before the new one is created, and the new
  // scene has started before the frame is rendered.
  EXPECT_EQ(j, (Journal{"input", "ui", "physics", "pointer", "p.start", "p.update", "timer",
                        "tweens", "destroyed", "p.disable", "p.destroy", "next.create",
                        "next.enable", "next.start", "render"}));
}

TEST(Lifecycle, FixedStepsFollowAccumulatedTime) {
  Runtime rt;
  int steps = 0;
  rt.setHook(Phase::Physics, [&] { ++steps; });
  for (int i = 0; i < 60; ++i) rt.frame(kFrame);
  EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
  rt.frame(10.0f);       // a stalled frame does not snowball
  // Ten seconds would be 500 steps, but one frame runs no more than the limit.
  EXPECT_EQ(steps, 50 + Runtime::kMaxFixedStepsPerFrame);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  Journal j;
  Runtime rt;
  GameObject& o = rt.createObject("o");
  auto& a = o.addComponent<Probe>(j, "a");
  a.onUpdate = [&] {
    o.addComponent<Probe>(j, "late");
    a.onUpdate = nullptr;
  };
  rt.frame(kFrame);
  // The new component is created and enabled on the spot, while its start waits for the next
  // frame.
  EXPECT_EQ(j,
            (Journal{"a.create", "a.enable", "a.start", "a.update", "late.create", "late.enable"}));
  j.clear();
  rt.frame(kFrame);
  // Pending starts run before all updates, so "late.start" comes ahead of the older component's
  // update.
  EXPECT_EQ(j, (Journal{"late.start", "a.update", "late.update"}));
}

TEST(Lifecycle, DestroyDuringUpdateWaitsForTheEndOfTheFrameAndSkipsLaterCallbacks) {
  Journal j;
  Runtime rt;
  GameObject& killer = rt.createObject("k");
  GameObject& victim = rt.createObject("v");
  auto& k = killer.addComponent<Probe>(j, "k");
  victim.addComponent<Probe>(j, "v");
  rt.frame(kFrame);
  j.clear();
  // Kept because the victim reference is no longer valid once the frame has destroyed the object.
  const ObjectId id = victim.id();
  k.onUpdate = [&] {
    rt.destroy(victim);
    k.onUpdate = nullptr;
  };
  rt.frame(kFrame);
  // The victim would have updated after the killer; being marked for destruction is enough to skip
  // that.
  EXPECT_EQ(j, (Journal{"k.update", "v.disable", "v.destroy"}));
  EXPECT_EQ(rt.object(id), nullptr);
  j.clear();
  rt.frame(kFrame);
  EXPECT_EQ(j, (Journal{"k.update"}));
}

TEST(Lifecycle, InactiveAtLoadIsNotCreatedUntilActivated) {
  Journal j;
  Runtime rt;
  rt.setBuildList({"a,!b"});
  rt.setSceneLoader(probeLoader(j));
  ASSERT_TRUE(rt.loadSceneNow(0));
  rt.frame(kFrame);
  EXPECT_EQ(j, (Journal{"a.create", "a.enable", "a.start", "a.update"}));
  j.clear();
  GameObject* b = nullptr;
  // Goes through the full object list, which holds inactive objects too.
  for (GameObject* o : rt.objects())
    if (o->name == "b") b = o;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(rt.find("b"), nullptr);  // find sees only active objects
  b->SetActive(true);
  EXPECT_EQ(j, (Journal{"b.create", "b.enable"}));
  j.clear();
  rt.frame(kFrame);
  EXPECT_EQ(j, (Journal{"b.start", "a.update", "b.update"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildComponentsAndEnablingAgainDoesNotRestart) {
  Journal j;
  Runtime rt;
  GameObject& parent = rt.createObject("parent");
  GameObject& child = rt.createObject("child", &parent.transform());
  child.addComponent<Probe>(j, "c");
  rt.frame(kFrame);
  j.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag stays set; only the parent makes it inactive.
  EXPECT_TRUE(child.activeSelf());
  rt.frame(kFrame);
  parent.SetActive(true);
  rt.frame(kFrame);
  // There is no second "c.start": the component started in the first frame, and start runs once.
  EXPECT_EQ(j, (Journal{"c.disable", "c.enable", "c.update"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndEnablingFiresEnable) {
  Journal j;
  Runtime rt;
  GameObject& o = rt.createObject("o");
  auto& p = o.addComponent<Probe>(j, "p");
  // Outside a BuildScope the component was created and enabled when added, so this comes after
  // onEnable but before start.
  p.setEnabled(false);
  rt.frame(kFrame);
  EXPECT_EQ(j, (Journal{"p.create", "p.enable", "p.disable"}));
  j.clear();
  p.setEnabled(true);
  rt.frame(kFrame);
  EXPECT_EQ(j, (Journal{"p.enable", "p.start", "p.update"}));
}

TEST(Lifecycle, ComponentDisabledBeforeItsSceneAwakesIsNeverCreated) {
  Journal j;
  Runtime rt;
  {
    // The open scope holds back creation, so here the component is disabled before onCreate could
    // run.
    Runtime::BuildScope scope(rt);
    GameObject& o = rt.createObject("o");
    o.addComponent<Probe>(j, "p").setEnabled(false);
  }
  rt.frame(kFrame);
  EXPECT_TRUE(j.empty());
}

TEST(Log, CaptureSeesLinesAndContextNames) {
  LogCapture capture;
  Runtime rt;
  GameObject& o = rt.createObject("canvas");
  logWarning("something odd", &o);
  logInfo("plain");
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].text, "canvas: something odd");
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(capture.contains("plain"));
}

// Log lines read by tests and scripts once came from a C++ stream; its numbers must not change.
TEST(Log, NumbersAreWrittenAsAStreamWritesThem) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Includes values where a stream changes form: 100000 stays plain, 1234567 becomes 1.23457e+06
  // and 1e-5 becomes 1e-05.
  for (const float v : {0.0f, -0.0f, 0.25f, 1.0f / 3.0f, -2.5f, 100000.0f, 1234567.0f, 1e-5f, 1e-7f,
                        3.4e38f, std::numeric_limits<float>::infinity(), nan}) {
    std::ostringstream stream;
    stream << v;
    EXPECT_EQ(numberText(v), stream.str());
  }
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(Lifecycle, NestedBuildScopesWakeEverythingWhenTheOutermostCloses) {
  Journal j;
  Runtime rt;
  {
    Runtime::BuildScope outer(rt);
    rt.createObject("a").addComponent<Probe>(j, "a");
    {
      Runtime::BuildScope inner(rt);
      rt.createObject("b").addComponent<Probe>(j, "b");
    }
    // Closing the inner scope wakes nothing while the outer one is open, and find does not see its
    // object yet.
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(rt.find("b"), nullptr);
  }
  // Both scopes wake as one batch: all creates first, then all enables.
  EXPECT_EQ(j, (Journal{"a.create", "b.create", "a.enable", "b.enable"}));
  EXPECT_NE(rt.find("b"), nullptr);
}

}  // namespace
}  // namespace eng::test
