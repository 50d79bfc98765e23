/*
 * Tests the type registry on live objects: looking types up by name, asking a component which
 * requirement it fails, calling operations by name, running stored actions and copying object
 * trees. The fixture types are registered before each test, and each test gets a fresh runtime.
 * The later tests build their objects from scene text, because actions and references between
 * objects are easiest to write there.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/scene_file.h"
#include "tests/engine/reflect/fixtures.h"

namespace fixture {
// Runs once per test, so registering the same types again has to be harmless.
void registerFixtureTypes() {
  eng::registerType<Probe>();
  eng::registerType<Sounds>();
  eng::registerType<Empty>();
  eng::registerType<Needy>();
}
}  // namespace fixture

namespace {

class Reflect : public ::testing::Test {
 protected:
  void SetUp() override { fixture::registerFixtureTypes(); }
  eng::Runtime runtime;
};

TEST_F(Reflect, TypesAreFoundByNameAndByInstance) {
  auto& probe = runtime.createObject("p").addComponent<fixture::Probe>();
  ASSERT_NE(eng::findType("Probe"), nullptr);
  EXPECT_EQ(eng::typeOf(probe), eng::findType("Probe"));
  EXPECT_EQ(eng::findType("Nope"), nullptr);
  EXPECT_NE(eng::findType("Probe")->field("AllowToDrag"), nullptr);
  // The minimum given to ENG_FIELD_MIN can be read from the field's description without an
  // instance.
  EXPECT_EQ(eng::findType("Sounds")->field("TaskSound")->minLength, 5u);
}

// What the loader checks is there to ask of a component built in code too, in field order.
TEST_F(Reflect, AComponentTellsItsFirstUnmetRequirement) {
  // Only the first failing field is reported, so the test mends one requirement at a time and
  // expects the message to move on to the next field in declaration order.
  auto& needy = runtime.createObject("n").addComponent<fixture::Needy>();
  EXPECT_EQ(eng::unmetRequirement(needy), "field \"panel\": must be set");
  needy.panel = &runtime.createObject("panel");
  runtime.createObject("first", &needy.panel->transform());
  EXPECT_EQ(eng::unmetRequirement(needy),
            "field \"panel\": object \"panel\" has no child 1 (it has 1)");
  runtime.createObject("second", &needy.panel->transform());
  eng::GameObject& holder = runtime.createObject("holder");
  needy.probe = &holder.addComponent<fixture::Probe>();
  EXPECT_EQ(eng::unmetRequirement(needy), "field \"probe\": object \"holder\" has no Empty");
  holder.addComponent<fixture::Empty>();
  // Two entries satisfy the minimum length, which leaves the null one to be reported by its index.
  needy.figures = {&holder, nullptr};
  EXPECT_EQ(eng::unmetRequirement(needy), "field \"figures[1]\": must be set");
  needy.figures[1] = &holder;
  needy.slots = {fixture::Slot{{&holder}}, fixture::Slot{{&holder, nullptr}}};
  EXPECT_EQ(eng::unmetRequirement(needy), "field \"slots[1].marks[1]\": must be set");
  needy.slots.pop_back();
  EXPECT_EQ(eng::unmetRequirement(needy), "field \"clip\": must be set");
  needy.clip = std::make_shared<fixture::Clip>();
  EXPECT_EQ(eng::unmetRequirement(needy), "");
}

TEST_F(Reflect, OperationsAreCalledByName) {
  auto& probe = runtime.createObject("p").addComponent<fixture::Probe>();
  EXPECT_TRUE(eng::invoke(probe, "loadedscene"));
  EXPECT_TRUE(eng::invoke(probe, "SelectAscene", 3));
  EXPECT_EQ(probe.loaded, 1);
  EXPECT_EQ(probe.lastArg, 3);
  eng::LogCapture log;
  EXPECT_FALSE(eng::invoke(probe, "Explode"));
  EXPECT_TRUE(log.contains("no operation \"Explode\" on Probe"));
}

}  // namespace

namespace {

class Built : public Reflect {
 protected:
  eng::GameObject& load(const char* objects) {
    // Wraps the given entries in the outer object, so a test writes just the list's contents. The
    // first root is returned, so the object a test wants back must come first.
    const bool ok = eng::loadSceneText(runtime, std::string("{\"objects\": [") + objects + "]}",
                                       "scenes/t.json");
    EXPECT_TRUE(ok);
    return *runtime.roots().front();
  }
  eng::GameObject* named(const std::string& name) const {
    for (eng::GameObject* o : runtime.objects())
      if (o->name == name) return o;
    return nullptr;
  }
};

TEST_F(Built, ActionsCallTheirTargetsAndSkipGoneOnes) {
  // Three ways to name a target: a given component, an object whose component with that operation
  // is searched for (nav has an Empty before its Probe), and an operation of the object itself,
  // SetActive.
  load(R"({"id": "button", "components": [{"type": "Probe", "onClick": [
            {"target": "@menu:Probe", "call": "loadedscene"},
            {"target": "@nav", "call": "SelectAscene", "arg": 3},
            {"target": "@panel", "call": "SetActive", "arg": false}]}]},
          {"id": "menu", "components": [{"type": "Empty"}, {"type": "Probe"}]},
          {"id": "nav", "components": [{"type": "Empty"}, {"type": "Probe"}]},
          {"id": "panel"})");
  auto& actions = named("button")->getComponent<fixture::Probe>()->onClick;
  ASSERT_EQ(actions.size(), 3u);
  for (auto& a : actions) a.invoke();
  EXPECT_EQ(named("menu")->getComponent<fixture::Probe>()->loaded, 1);
  EXPECT_EQ(named("nav")->getComponent<fixture::Probe>()->lastArg, 3);
  EXPECT_FALSE(named("panel")->activeSelf());

  // No frame runs before the actions are invoked again, so after either way of destroying, the
  // target must count as gone at once.
  runtime.destroyImmediate(*named("menu"));
  runtime.destroy(*named("panel"));
  eng::LogCapture log;
  actions[0].invoke();
  actions[2].invoke();
  // One line for each skipped action, and no call on a dead object.
  EXPECT_EQ(log.count("action"), 2);
  EXPECT_TRUE(log.contains("action \"loadedscene\": target is gone"));
}

TEST_F(Built, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopies) {
  eng::GameObject& original = load(R"(
    {"id": "root", "layer": 3, "position": [1, 2, 3], "components": [{"type": "Probe",
       "count": 4, "label": "x", "other": "@child", "peer": "@child", "items": ["@child", "@outside"],
       "details": [{"CollectionOFITems": ["@root"]}],
       "onClick": [{"target": "@child:Probe", "call": "loadedscene"}]}],
     "children": [{"id": "child", "active": false,
                   "components": [{"type": "Probe", "other": "@root", "enabled": false}]}]},
    {"id": "outside"})");
  eng::GameObject* outside = named("outside");
  // The tree has references down, up and out of it, so the checks can tell the three apart.
  eng::GameObject& copy = eng::instantiate(original);
  ASSERT_NE(&copy, &original);
  ASSERT_EQ(copy.transform().childCount(), 1);
  eng::GameObject& copyChild = copy.transform().child(0)->gameObject();
  auto& p = *copy.getComponent<fixture::Probe>();
  auto& c = *copyChild.getComponent<fixture::Probe>();

  EXPECT_EQ(copy.layer, 3);
  EXPECT_EQ(copy.transform().localPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(p.label, "x");
  EXPECT_EQ(p.other, &copyChild);
  EXPECT_EQ(p.peer, &c);
  // The child lies inside the copied tree and is swapped for its copy. The other object lies
  // outside, so the copy shares it with the original.
  EXPECT_EQ(p.items, (std::vector<eng::GameObject*>{&copyChild, outside}));
  EXPECT_EQ(p.details[0].CollectionOFITems[0], &copy);
  EXPECT_EQ(c.other, &copy);
  EXPECT_FALSE(copyChild.activeSelf());
  EXPECT_FALSE(c.enabled());
  EXPECT_EQ(p.created, 1);  // created and enabled like a new object
  // The copied child is inactive and its Probe disabled, so onCreate has not run.
  EXPECT_EQ(c.created, 0);

  p.onClick[0].invoke();
  EXPECT_EQ(c.loaded, 1);
  EXPECT_EQ(original.transform().child(0)->gameObject().getComponent<fixture::Probe>()->loaded, 0);

  eng::GameObject& under = eng::instantiate(copyChild, &copy.transform());
  EXPECT_EQ(under.transform().parent(), &copy.transform());
  // Here only the child is copied, so its reference to the parent points out of the copied tree
  // and stays as it was.
  EXPECT_EQ(under.getComponent<fixture::Probe>()->other, &copy);
}

}  // namespace
