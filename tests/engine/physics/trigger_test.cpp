/*
 * Moves, toggles and destroys 2D colliders and checks which enter, stay and exit calls their
 * objects get. A changed transform shows up at the next step(), while disabling or deactivating
 * writes the exits straight into the journal, which the tests then read without stepping.
 * Recorders on both sides of a pair share that journal, so its order is the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "tests/engine/physics/recorder.h"

using eng::BoxCollider2D;
using eng::CircleCollider2D;
using eng::GameObject;
using Journal = std::vector<std::string>;

namespace {

class TriggerTest : public ::testing::Test {
 protected:
  // The default box is one unit square, so boxes at x 0 and 0.9 overlap by 0.1.
  GameObject& box(const char* name, glm::vec2 at, bool trigger = true) {
    GameObject& o = rt.createObject(name);
    o.transform().localPosition = glm::vec3(at, 0.0f);
    o.addComponent<BoxCollider2D>().isTrigger = trigger;
    o.addComponent<Recorder>(journal);
    return o;
  }
  // One physics step per frame, then what it reported.
  Journal step() {
    journal.clear();
    rt.frame(eng::Runtime::kFixedStep);
    return journal;
  }

  Journal journal;  // outlives the runtime, whose teardown still reports exits
  eng::Runtime rt;
};

}  // namespace

TEST_F(TriggerTest, ContactsBeginPersistEveryStepAndEndForBothSides) {
  GameObject& a = box("A", {0, 0});
  GameObject& b = box("B", {5, 0}, false);  // one trigger is enough
  EXPECT_EQ(step(), Journal{});
  b.transform().localPosition.x = 0.9f;
  // The step that begins a contact gives no stay; that starts with the next one.
  EXPECT_EQ(step(), (Journal{"A enter B", "B enter A"}));
  EXPECT_EQ(step(), (Journal{"A stay B", "B stay A"}));
  EXPECT_EQ(step(), (Journal{"A stay B", "B stay A"}));
  a.transform().localPosition.y = 3.0f;
  EXPECT_EQ(step(), (Journal{"A exit B", "B exit A"}));
  EXPECT_EQ(step(), Journal{});
}

TEST_F(TriggerTest, OnlyPairsWithATriggerOnLiveEnabledCollidersTakePart) {
  box("Solid1", {0, 0}, false);
  box("Solid2", {0.5f, 0}, false);
  GameObject& off = box("Off", {0, 0});
  off.getComponent<BoxCollider2D>()->setEnabled(false);
  GameObject& hidden = box("Hidden", {0, 0});
  hidden.SetActive(false);
  // Solid1 and Solid2 overlap, but neither is a trigger, and the two triggers are disabled or
  // inactive.
  EXPECT_EQ(step(), Journal{});

  off.getComponent<BoxCollider2D>()->setEnabled(true);
  const Journal j = step();
  // Calls go out in the order the colliders joined: Off came back last.
  EXPECT_EQ(
      j, (Journal{"Solid1 enter Off", "Off enter Solid1", "Solid2 enter Off", "Off enter Solid2"}));
}

TEST_F(TriggerTest, DisablingOrDeactivatingEndsTheContactAtOnce) {
  GameObject& a = box("A", {0, 0});
  GameObject& b = box("B", {0.5f, 0});
  step();
  journal.clear();
  b.getComponent<BoxCollider2D>()->setEnabled(false);
  // No step ran: the exits came from within setEnabled. B still hears its own, as its collider is
  // off but not its recorder.
  EXPECT_EQ(journal, (Journal{"A exit B", "B exit A"}));
  EXPECT_EQ(step(), Journal{});

  b.getComponent<BoxCollider2D>()->setEnabled(true);
  EXPECT_EQ(step(), (Journal{"A enter B", "B enter A"}));
  journal.clear();
  a.SetActive(false);  // A's components are off now: only B hears of it
  EXPECT_EQ(journal, (Journal{"B exit A"}));
}

TEST_F(TriggerTest, AColliderDisabledFromAStayCallbackEndsThePairCleanly) {
  box("Shower", {0, 0});
  box("Dirt", {0.2f, 0});
  box("Other", {-0.2f, 0});
  auto* shower = rt.find("Shower")->getComponent<Recorder>();
  int rinses = 0;
  shower->onStay = [&](eng::Collider2D& other) {
    // rinses goes up only for Dirt: the first stay makes it 1, the second 2, and that one disables
    // Dirt while the step is still making its calls.
    if (other.gameObject().name == "Dirt" && ++rinses == 2) other.setEnabled(false);
  };
  step();
  step();
  // Step one gave the enters and step two the first stay; this one gives the stay that switches
  // Dirt off.
  const Journal j = step();
  // Dirt leaves in the middle of the calls: it gets no stay after its exit, the rest go on.
  EXPECT_EQ(std::count(j.begin(), j.end(), "Shower exit Dirt"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Dirt stay Shower"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Shower stay Other"), 1);
  EXPECT_EQ(rinses, 2);
  const Journal after = step();
  EXPECT_EQ(std::count(after.begin(), after.end(), "Shower stay Dirt"), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), "Shower stay Other"), 1);
}

TEST_F(TriggerTest, DestroyedObjectsLeaveWithAnExitToTheOtherSide) {
  box("A", {0, 0});
  // The id is kept, since a reference to B would dangle after the destroy.
  const eng::ObjectId b = box("B", {0.5f, 0}).id();
  auto* recorder = rt.find("A")->getComponent<Recorder>();
  recorder->onStay = [&](eng::Collider2D& other) { rt.destroy(other.gameObject()); };
  step();
  const Journal j = step();
  // B gets neither its stay nor an exit.
  EXPECT_EQ(j, (Journal{"A stay B", "A exit B"}));
  EXPECT_EQ(rt.object(b), nullptr);
  EXPECT_EQ(step(), Journal{});
}

TEST_F(TriggerTest, ShapesFollowRotationScaleAndOffset) {
  GameObject& a = box("A", {0, 0});
  GameObject& c = rt.createObject("C");
  c.transform().localPosition = {3.0f, 0.0f, 0.0f};
  auto& circle = c.addComponent<CircleCollider2D>();
  circle.radius = 0.5f;
  c.addComponent<Recorder>(journal);
  EXPECT_EQ(step(), Journal{});
  // Scaled by 5 the circle reaches from 0.5 to 5.5 and touches A (up to 0.5).
  c.transform().localScale = {5.0f, 1.0f, 1.0f};
  // Edges that only meet at 0.5 count as a contact, hence two enters.
  EXPECT_EQ(step().size(), 2u);
  c.transform().localScale = glm::vec3(1.0f);
  EXPECT_EQ(step().size(), 2u);  // the exits
  // A long box turned a quarter round reaches up, not sideways.
  a.getComponent<BoxCollider2D>()->size = {6.0f, 0.2f};
  a.transform().setLocalEulerAngles({0, 0, 90});
  c.transform().localPosition = {0.0f, 2.8f, 0.0f};
  // The turned box spans y -3 to 3 and the circle 2.3 to 3.3. Unturned, the box would end at y
  // 0.1.
  EXPECT_EQ(step(), (Journal{"A enter C", "C enter A"}));
  circle.offset = {4.0f, 0.0f};
  // The offset puts the circle's centre at x 4, well clear of the box.
  EXPECT_EQ(step(), (Journal{"A exit C", "C exit A"}));
}

TEST(ColliderBounds, BoxAndCircleBoundsAndPointTestsFollowTheTransform) {
  eng::Runtime rt;
  GameObject& o = rt.createObject("o");
  auto& b = o.addComponent<BoxCollider2D>();
  b.size = {2.0f, 1.0f};
  b.offset = {1.0f, 0.0f};
  o.transform().localPosition = {10.0f, 0.0f, 0.0f};
  o.transform().localScale = {2.0f, 1.0f, 1.0f};
  o.transform().setLocalEulerAngles({0, 0, 90});
  // Local box x 0..2, y -0.5..0.5; scaled x 0..4; turned: world x -0.5..0.5, y 0..4; moved.
  const eng::Bounds bb = b.bounds();
  EXPECT_NEAR(bb.min().x, 9.5f, 1e-4f);
  EXPECT_NEAR(bb.max().x, 10.5f, 1e-4f);
  EXPECT_NEAR(bb.min().y, 0.0f, 1e-4f);
  EXPECT_NEAR(bb.max().y, 4.0f, 1e-4f);
  // (0.4, 3.9) from the object, turned back, is (3.9, -0.4); x halved gives 1.95, just inside the
  // local 0..2.
  EXPECT_TRUE(b.overlapPoint({10.4f, 3.9f}));
  EXPECT_FALSE(b.overlapPoint({10.6f, 1.0f}));
  EXPECT_FALSE(b.overlapPoint({10.0f, -0.1f}));
  EXPECT_TRUE(bb.contains(glm::vec3(10.0f, 2.0f, 0.0f)));

  auto& c = rt.createObject("c").addComponent<CircleCollider2D>();
  c.radius = 1.0f;
  c.transform().localScale = {1.0f, -3.0f, 1.0f};
  // The scale of larger size counts, with its sign dropped.
  EXPECT_FLOAT_EQ(c.worldRadius(), 3.0f);
  EXPECT_TRUE(c.overlapPoint({0.0f, 2.9f}));
  // (2.2, 2.2) is about 3.11 from the centre: inside the bounds, outside the circle.
  EXPECT_FALSE(c.overlapPoint({2.2f, 2.2f}));
  EXPECT_FLOAT_EQ(c.bounds().max().x, 3.0f);
}
