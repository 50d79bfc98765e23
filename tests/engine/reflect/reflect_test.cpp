#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/engine/reflect/fixtures.h"

namespace fixture {
void registerFixtureTypes() {
  eng::registerType<Probe>();
  eng::registerType<Sounds>();
  eng::registerType<Empty>();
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
  EXPECT_EQ(eng::findType("Sounds")->field("TaskSound")->minLength, 5u);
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
