/*
 * Checks the timers and step sequences that components start, and the runtime's clock. The fixture
 * holds one runtime with one Probe; tests start timers on it, advance time in whole frames with
 * runFor and look at what the callbacks added to fired. Since callbacks run inside frames, a wait
 * ends on a frame boundary, and the expected counts follow from 60 frames to a second.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace eng::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Member order matters: object is made from rt, and probe from object and journal, so each must be
// declared after what it uses.
struct TimerFixture : ::testing::Test {
  Journal journal;
  Runtime rt;
  GameObject& object = rt.createObject("o");
  Probe& probe = object.addComponent<Probe>(journal, "p");
  std::vector<std::string> fired;

  void runFor(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product such as 0.1 * 60 landing just under 6
    // still gives 6.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) rt.frame(kFrame);
  }
};

TEST_F(TimerFixture, OneShotFiresOnTheFirstFrameAtOrPastItsTimeInDueOrder) {
  probe.after(0.5f, [&] { fired.push_back("half"); });
  probe.after(0.25f, [&] { fired.push_back("quarter"); });
  probe.after(0.25f, [&] { fired.push_back("quarter2"); });
  runFor(0.25f);
  // Frame 15 reaches 0.25 s. Both timers fire there in the order they were set, though the longer
  // one was set before them.
  EXPECT_EQ(fired, (std::vector<std::string>{"quarter", "quarter2"}));
  for (int i = 0; i < 14; ++i) rt.frame(kFrame);
  EXPECT_EQ(fired.size(), 2u);  // 29 frames: 0.4833 s
  rt.frame(kFrame);
  EXPECT_EQ(fired.back(), "half");
}

TEST_F(TimerFixture, TimersKeepRunningWhileDisabledButDieWithTheComponent) {
  probe.after(0.1f, [&] { fired.push_back("a"); });
  probe.setEnabled(false);
  runFor(0.2f);
  EXPECT_EQ(fired.size(), 1u);
  // The component is still disabled here and its object is destroyed before the time is up.
  probe.after(0.1f, [&] { fired.push_back("b"); });
  rt.destroy(object);
  runFor(0.5f);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerFixture, SequenceRunsLeadingCallsAtOnceAndWaitsComputedTimes) {
  int waits = 0;
  probe.startSequence({SequenceStep::call([&] { fired.push_back("first"); }),
                       SequenceStep::wait([&] {
                         ++waits;
                         return 0.5f;
                       }),
                       SequenceStep::call([&] { fired.push_back("second"); })});
  // The leading call ran inside startSequence, before any frame.
  EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
  runFor(0.45f);
  EXPECT_EQ(fired.size(), 1u);
  // 27 frames were 0.45 s; 6 more make 0.55 s and pass the 0.5 s wait.
  runFor(0.1f);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
  // The wait asks its function once for a length and does not poll it each frame.
  EXPECT_EQ(waits, 1);
}

TEST_F(TimerFixture, SequenceStopsWhenItsObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
  // The tag is copied into the step, since the parameter is gone by the time the step runs.
  auto steps = [&](const char* tag) {
    return std::vector<SequenceStep>{SequenceStep::wait(0.1f),
                                     SequenceStep::call([&, tag] { fired.push_back(tag); })};
  };
  probe.startSequence(steps("disabled"));
  probe.setEnabled(false);
  runFor(0.2f);
  probe.setEnabled(true);
  probe.startSequence(steps("deactivated"));
  // Off and on again with no frame between: the sequence ends at the deactivation and does not
  // resume.
  object.SetActive(false);
  object.SetActive(true);
  runFor(0.2f);
  EXPECT_EQ(fired, (std::vector<std::string>{"disabled"}));
}

TEST_F(TimerFixture, NamedSequenceCanBeStoppedAndARepeatingCycleRestartsItself) {
  int cycles = 0;
  // A named std::function, so that the last step can call it again by reference.
  std::function<void()> cycle = [&] {
    probe.startSequence({SequenceStep::wait(0.1f), SequenceStep::call([&] {
                           ++cycles;
                           cycle();
                         })},
                        "blink");
  };
  cycle();
  runFor(0.55f);
  // Five waits of 0.1 s fit into 0.55 s; the sixth is under way when the sequence is stopped.
  EXPECT_EQ(cycles, 5);
  probe.stopSequence("blink");
  runFor(0.5f);
  EXPECT_EQ(cycles, 5);
}

TEST_F(TimerFixture, TimeIsTheSumOfFrameTimes) {
  runFor(1.0f);
  EXPECT_NEAR(rt.time(), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(rt.deltaTime(), kFrame);
  EXPECT_EQ(rt.frameCount(), 60);
}

}  // namespace
}  // namespace eng::test
