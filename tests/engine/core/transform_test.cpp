/*
 * Checks the transform hierarchy: conversion between local and world space, changes of parent,
 * child order and destruction along the tree. Each test starts from two unrelated root objects,
 * parent and child, and links them itself. Positions are worked out by scaling, then rotating,
 * then translating through the parent, and world setters run the same chain backwards. The numbers
 * use quarter turns where possible so they can be followed by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/runtime.h"

namespace eng {
namespace {

// Compares each component within 1e-4, as rotations leave rounding errors. A failure is reported
// at this line and not at the caller, so the printed vectors help to tell which check it was.
void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

struct TransformFixture : ::testing::Test {
  // Declared first, because the references below are made from it.
  Runtime rt;
  Transform& parent = rt.createObject("parent").transform();
  Transform& child = rt.createObject("child").transform();
};

TEST_F(TransformFixture, WorldPositionComposesTranslationRotationAndScale) {
  parent.localPosition = {1, 2, 0};
  parent.setLocalEulerAngles({0, 0, 90});
  parent.localScale = {2, 2, 1};
  child.setParent(&parent, false);
  child.localPosition = {1, 0, 0};
  // (1,0,0) scaled by 2 is (2,0,0), turned by 90 degrees is (0,2,0), and moved by (1,2,0) is
  // (1,4,0).
  expectNear(child.position(), {1, 4, 0});
  child.setPosition({0, 0, 0});
  expectNear(child.position(), {0, 0, 0});
  // Backwards: (0,0,0) minus (1,2,0) is (-1,-2,0), turned back is (-2,1,0), and halved is
  // (-1,0.5,0).
  expectNear(child.localPosition, {-1, 0.5f, 0});
}

TEST_F(TransformFixture, AFlatParentStillPlacesItsChildren) {
  // Scales written with z 0 (a hair strand's) leave the world matrix singular.
  parent.localPosition = {1, 2, 0};
  parent.setLocalEulerAngles({0, 0, 90});
  parent.localScale = {2, 2, 0};
  child.setParent(&parent, false);
  child.setPosition({-3, 4, 0});
  expectNear(child.localPosition, {1, 2, 0});
  expectNear(child.position(), {-3, 4, 0});
  // The zero scale cannot be divided out, so z comes back as 0 whatever went in, while x and y are
  // still exact.
  expectNear(parent.inverseTransformPoint({1, 4, 7}), {1, 0, 0});
}

TEST_F(TransformFixture, ReparentingKeepsWorldPositionRotationAndScaleUnlessAskedNot) {
  parent.localPosition = {3, -1, 0};
  parent.setLocalEulerAngles({0, 0, 30});
  parent.localScale = {2, 2, 2};
  child.localPosition = {1, 1, 0};
  // By default the world placement is kept, so the local values are rewritten to cancel the
  // parent's move, turn and scale.
  child.setParent(&parent);
  expectNear(child.position(), {1, 1, 0});
  expectNear(child.eulerAngles(), {0, 0, 0});
  expectNear(child.lossyScale(), {1, 1, 1});
  child.setParent(nullptr);
  expectNear(child.position(), {1, 1, 0});
  // Passing false keeps the local values instead, and the child moves in the world.
  child.setParent(&parent, false);
  expectNear(child.localPosition, {1, 1, 0});
}

TEST_F(TransformFixture, ChildrenStayOrderedAndCyclesAreRefused) {
  Transform& second = rt.createObject("second").transform();
  child.setParent(&parent);
  second.setParent(&parent);
  ASSERT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.child(0), &child);
  EXPECT_EQ(second.siblingIndex(), 1);
  EXPECT_EQ(parent.child(2), nullptr);
  // child already hangs below parent, so the call is refused and parent stays a root.
  parent.setParent(&child);  // would make a cycle
  EXPECT_EQ(parent.parent(), nullptr);
  parent.detachChildren();
  EXPECT_EQ(parent.childCount(), 0);
  EXPECT_EQ(child.parent(), nullptr);
}

TEST_F(TransformFixture, DestroyingAParentDestroysItsChildren) {
  child.setParent(&parent);
  // Copied before the destroy, since child must not be used after the frame.
  const ObjectId childId = child.gameObject().id();
  rt.destroy(parent.gameObject());
  rt.frame(0.016f);
  EXPECT_EQ(rt.object(childId), nullptr);
}

}  // namespace
}  // namespace eng
