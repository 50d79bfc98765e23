// The run-time guards: what they give back, the one line each writes, and that a line comes
// once per scene.

#include "engine/core/guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

struct Guards : ::testing::Test {
  // Declared before the runtime, so it captures from the runtime's construction until after its
  // destruction.
  eng::LogCapture log;
  eng::Runtime rt;
  eng::GameObject& panel = rt.createObject("panel");
};

TEST_F(Guards, GiveWhatIsThereAndNullWithTheirLineForWhatIsNot) {
  eng::GameObject& child = rt.createObject("child", &panel.transform());
  EXPECT_EQ(eng::require(&panel, "panel"), &panel);
  EXPECT_EQ(eng::childAt(panel, 0, "panel"), &child);
  const std::vector<eng::GameObject*> figures{&panel, nullptr};
  EXPECT_EQ(eng::at(figures, 0, "figures"), &panel);
  const std::vector<std::string> clips{"click", "chime"};
  // The guard points at the element inside the vector, not at a copy.
  EXPECT_EQ(eng::at(clips, 1, "clips"), &clips[1]);
  EXPECT_TRUE(log.lines().empty());

  const eng::GameObject* none = nullptr;
  EXPECT_EQ(eng::require(none, "the camera"), nullptr);
  EXPECT_EQ(eng::childAt(panel, 1, "Grid2"), nullptr);
  EXPECT_EQ(eng::childAt(panel, -1, "Grid2"), nullptr);
  // Index 1 exists but holds null, which reads "is missing"; index 2 lies outside the vector and
  // reads "has no entry".
  EXPECT_EQ(eng::at(figures, 1, "figures"), nullptr);
  EXPECT_EQ(eng::at(figures, 2, "figures"), nullptr);
  EXPECT_EQ(eng::at(clips, -3, "clips"), nullptr);
  std::vector<std::string> lines;
  for (const eng::LogLine& l : log.lines()) {
    EXPECT_EQ(l.level, eng::LogLevel::Error);
    lines.push_back(l.text);
  }
  // The lines stand in the order of the calls above, one for each failed guard.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "the camera is missing", "Grid2 has no child 1 (it has 1)",
                       "Grid2 has no child -1 (it has 1)", "figures[1] is missing",
                       "figures has no entry 2 (it has 2)", "clips has no entry -3 (it has 2)"}));
}

TEST_F(Guards, EachLineIsWrittenOncePerScene) {
  rt.setBuildList({"a", "b"});
  // Builds nothing; returning true is enough for the scene change to succeed.
  rt.setSceneLoader([](eng::Runtime&, const std::string&) { return true; });
  const std::vector<int> list;
  for (int i = 0; i < 3; ++i) eng::at(list, 0, "list");
  // A different index makes a different line, so the earlier one does not silence it.
  eng::at(list, 1, "list");
  EXPECT_EQ(log.count("list has no entry 0"), 1);
  EXPECT_EQ(log.count("list has no entry 1"), 1);
  ASSERT_TRUE(rt.loadSceneNow(1));
  eng::at(list, 0, "list");
  EXPECT_EQ(log.count("list has no entry 0"), 2) << "a new scene hears it again";
}

// With no runtime there is no scene to count within, so the second, identical line is written as
// well.
TEST(GuardsWithoutARuntime, WriteEveryTime) {
  eng::LogCapture log;
  int* none = nullptr;
  eng::require(none, "x");
  eng::require(none, "x");
  EXPECT_EQ(log.count("x is missing"), 2);
}

}  // namespace
