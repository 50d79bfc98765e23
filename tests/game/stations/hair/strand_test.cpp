// A hair strand under the finger, tool by tool: length is the local y scale, direction the
// rotation about z, and each tool hands its loop to the sound service.
#include <cmath>

#include "engine/motion/object_animation.h"
#include "tests/game/stations/hair/hair_fixture.h"

using namespace salon;

namespace hair_test {
namespace {

using Strand = HairFixture;

float turn(const MovementOFHair& s) {
  return s.transform().eulerAngles().z;
}
/// Degrees apart, the short way round.
float apart(float a, float b) {
  return std::abs(std::remainder(a - b, 360.0f));
}
float length(const MovementOFHair& s) {
  return s.transform().localScale.y;
}

// The strand of these tests hangs from (0, 2) over x -0.5..0.5, y -1..2.
constexpr glm::vec3 kRoot{0.0f, 2.0f, 0.0f};

TEST_F(Strand, AtOrBelowTheFloorTheFingerMovesNothingAndOnlyTheShowerLoopStarts) {
  auto& s = strand({0.0f, -3.0f, 0.0f}, [](MovementOFHair& m) {  // reaching below the floor
    m.DryerWorking = m.ScalingWorking = m.SoapRemoval = true;
  });
  frame();
  for (float y : {-4.35f, -4.8f}) {
    SCOPED_TRACE(y);
    press({0.0f, y});
    EXPECT_EQ(handedLoop(), "loop0") << "the shower's loop starts at the press";
    drag({0.1f, y});
    EXPECT_EQ(handedLoop(), "");
    EXPECT_EQ(turn(s), 0.0f);
    EXPECT_EQ(length(s), 1.0f);
    release();
  }
  press({0.2f, -4.3f});
  EXPECT_NE(turn(s), 0.0f) << "just above the floor the dryer works";
}

// The comb's stretch is written for a strand 6.6 units long at scale 1; ours are 2 to 3, so it
// leaves the tip at about half the finger's distance.
TEST_F(Strand, TheCombStretchesOncePerPressToItsDistanceOverSixPointSix) {
  auto& s = strand(kRoot, [](MovementOFHair& m) { m.CombingWorking = true; });
  frame();  // the reference is the scale the strand starts with: 1
  s.transform().localScale.y = 0.8f;
  const glm::vec2 near = grid({0.0f, 1.5f}), far = grid({0.3f, 0.0f});
  press(near);
  EXPECT_EQ(length(s), 0.8f) << "no step without movement";
  drag(far);
  const float d = glm::distance(glm::vec2(kRoot), far);
  EXPECT_NEAR(length(s), d / 6.6f + kStep, 1e-5f) << "stretched, then grown: moving away";
  EXPECT_LT(apart(turn(s), std::atan2(far.y - 2.0f, far.x) * 57.29578f + 90.0f), 0.01f);
  drag(grid({0.1f, 1.6f}));
  EXPECT_NEAR(length(s), d / 6.6f, 1e-5f) << "no second stretch; shrunk: coming closer";
  EXPECT_EQ(log.count("Enter"), 2);
  release();
  EXPECT_TRUE(log.contains("Arrived"));
  s.transform().localScale.y = 0.8f;
  press(near);
  drag(far);
  EXPECT_NEAR(length(s), d / 6.6f + kStep, 1e-5f) << "a new press may stretch again";
}

TEST_F(Strand, CombingGrowsUpToTheReferenceAndShortensDownToPointTwo) {
  auto& s = strand(kRoot, [](MovementOFHair& m) { m.CombingWorking = true; });
  frame();
  s.transform().localScale.y = 0.8f;
  press(grid({0.0f, 1.9f}));
  drag(grid({0.0f, 1.8f}));  // the one stretch of this press: short
  for (float y = 1.75f; y > -0.85f; y -= 0.1f) drag(grid({0.0f, y}));  // away: the tip follows
  EXPECT_GE(length(s), 1.0f);
  EXPECT_LT(length(s), 1.0f + kStep) << "grows at 0.55 a second, up to the reference";
  for (float y = -0.7f; y < 1.75f; y += 0.1f) drag(grid({0.0f, y}));  // back towards the root
  EXPECT_LE(length(s), 0.2f);
  EXPECT_GT(length(s), 0.2f - kStep) << "shortens at 0.55 a second, down to 0.2";
  EXPECT_EQ(handedLoop(), "") << "combing is silent";
}

TEST_F(Strand, TheDryerTurnsEveryStrandAwayFromTheFingerAndRestoresItsLength) {
  auto& left = strand({-1.0f, 2.0f, 0.0f}, [](MovementOFHair& m) { m.DryerWorking = true; });
  auto& right = strand({1.0f, 2.0f, 0.0f}, [](MovementOFHair& m) { m.DryerWorking = true; });
  auto& flutter = left.gameObject().addComponent<eng::ObjectAnimation>();
  flutter.setEnabled(false);
  frame();
  left.transform().localScale.y = 0.4f;
  press(grid({0.0f, -3.0f}));  // over neither strand
  EXPECT_LT(apart(turn(left), std::atan2(-5.0f, 1.0f) * 57.29578f - 90.0f), 0.05f);
  EXPECT_LT(apart(turn(right), std::atan2(-5.0f, -1.0f) * 57.29578f - 90.0f), 0.05f);
  EXPECT_EQ(left.transform().localScale, glm::vec3(1.0f));
  EXPECT_TRUE(flutter.enabled());
  EXPECT_EQ(handedLoop(), "loop2");
  release();
  EXPECT_FALSE(flutter.enabled());
}

TEST_F(Strand, OilThenScissorsThenTheDryerKeepsTheCutLength) {
  auto& s = strand(kRoot, [](MovementOFHair& m) {
    m.ScalingWorking = true;
    m.MaximumY = 1.5f;
  });
  frame();
  press({0.0f, 1.0f});
  for (int i = 0; i < 20; ++i) drag({0.0f, 1.0f});
  EXPECT_GE(length(s), 1.5f);
  EXPECT_LT(length(s), 1.5f + kStep) << "oil stops at the maximum";
  EXPECT_EQ(s.PresentSCale.y, length(s));
  release();
  s.ScalingWorking = false;
  s.CuttingWorking = true;
  press({0.0f, 1.0f});
  frames(5);
  const float cut = length(s);
  EXPECT_NEAR(cut, s.PresentSCale.y, 1e-6f);
  EXPECT_LT(cut, 1.5f);
  release();
  s.CuttingWorking = false;
  s.DryerWorking = true;
  press({2.0f, 0.0f});
  EXPECT_EQ(length(s), cut) << "the dryer restores the cut length, not the first one";
}

TEST_F(Strand, ScissorsLeaveAStrandAtItsMinimumButItsReferenceFollows) {
  auto& s = strand(kRoot, [](MovementOFHair& m) {
    m.CuttingWorking = true;
    m.MinimumY = 0.5f;
  });
  frame();
  s.transform().localScale.y = 0.45f;
  press({0.0f, 1.9f});
  frames(3);
  EXPECT_EQ(length(s), 0.45f);
  EXPECT_EQ(s.PresentSCale, glm::vec3(1.0f, 0.45f, 1.0f));
  EXPECT_EQ(handedLoop(), "loop1");
}

TEST_F(Strand, TwoModesRunInTheSameFrameInOrder) {
  auto& s = strand(kRoot, [](MovementOFHair& m) {
    m.DryerWorking = m.Coloring = true;  // the dryer keeps the colour mode
    m.ColorNumber = 1;
    m.CollectionofHairsSprite = {hanging(1, 3, "pink"), hanging(1, 3, "purple")};
  });
  frame();
  // Blown away from the finger, the strand still has the finger inside its box by the root.
  press(grid({0.3f, 2.3f}));
  EXPECT_LT(apart(turn(s), -45.0f), 0.2f) << "turned by the dryer";
  EXPECT_EQ(s.getComponent<eng::SpriteRenderer>()->sprite->name, "purple");
  EXPECT_EQ(handedLoop(), "loop4") << "colour runs after the dryer, so its loop is handed last";
}

TEST_F(Strand, EachToolHandsItsLoopWhereTheFingerIs) {
  struct Case {
    const char* tool;
    bool MovementOFHair::*mode;
    const char* overStrand;
    const char* elsewhere;
  };
  const Case cases[] = {
      {"shower", &MovementOFHair::SoapRemoval, "loop0", ""},
      {"scissors", &MovementOFHair::CuttingWorking, "loop1", ""},
      {"dryer", &MovementOFHair::DryerWorking, "loop2", "loop2"},
      {"colour", &MovementOFHair::Coloring, "loop4", ""},
      {"oil", &MovementOFHair::ScalingWorking, "loop5", "loop5"},
      {"comb", &MovementOFHair::CombingWorking, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    auto& s = strand(kRoot, [&](MovementOFHair& m) { m.*c.mode = true; });
    frame();
    press({3.0f, 0.0f});
    handedLoop();  // the press itself (the shower's loop starts there)
    drag({3.0f, 0.5f});
    EXPECT_EQ(handedLoop(), c.elsewhere);
    drag({0.0f, 0.5f});
    EXPECT_EQ(handedLoop(), c.overStrand);
    release();
    rt.destroy(s.gameObject());
    frame();
  }
}

TEST_F(Strand, AMissingColourOrLoopIsLoggedOnceAndSkipped) {
  auto& s = strand(kRoot, [](MovementOFHair& m) {
    m.Coloring = m.ScalingWorking = true;
    m.ColorNumber = 6;
  });
  sound->LoopSound.resize(5);  // no oil loop
  frame();
  press({0.0f, 0.0f});
  frames(3);
  EXPECT_EQ(s.getComponent<eng::SpriteRenderer>()->sprite->name, "own");
  EXPECT_EQ(log.count("CollectionofHairsSprite has no entry 6"), 1);
  EXPECT_EQ(log.count("LoopSound has no entry 5"), 1);
  EXPECT_GT(length(s), 1.0f) << "the oil still works";
}

}  // namespace
}  // namespace hair_test
