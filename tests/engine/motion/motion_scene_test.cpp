// The motion components as scene files write them.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/motion/motion_types.h"
#include "engine/motion/object_animation.h"
#include "engine/motion/particle_effect.h"
#include "engine/reflect/scene_file.h"

namespace eng {
namespace {

// Loads both component types from JSON text and reads the fields back, then runs one frame to show
// that the loaded bursts really fire.
TEST(MotionScene, AnimationsAndEffectsLoadFromASceneFile) {
  registerMotionTypes();
  Runtime rt;
  // Asserted, not merely expected: the lookups below dereference what rt.find returns, so a failed
  // load has to end the test here.
  ASSERT_TRUE(loadSceneText(rt, R"({"objects": [
    {"id": "play", "position": [0, 2], "components": [
      {"type": "ObjectAnimation", "clips": [
        {"motion": "Pulse", "amplitude": 0.08, "period": 1.2},
        {"motion": "Swing", "amplitude": 6, "period": 2, "phase": 0.25}]}]},
    {"id": "stars", "components": [
      {"type": "ParticleEffect", "loop": false, "duration": 0.5, "emissionRate": 0,
       "bursts": [{"time": 0, "count": 12}, {"time": 0.25, "count": 4}],
       "startColor": "#ffcc00", "sortingLayerName": "Default", "sortingOrder": 3}]}]})",
                            "scenes/fixture.json"));
  auto* animation = rt.find("play")->getComponent<ObjectAnimation>();
  ASSERT_TRUE(animation);
  ASSERT_EQ(animation->clips.size(), 2u);
  EXPECT_EQ(animation->clips[1].motion, AnimationMotion::Swing);
  EXPECT_FLOAT_EQ(animation->clips[1].phase, 0.25f);

  auto* stars = rt.find("stars")->getComponent<ParticleEffect>();
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->sortingOrder, 3);
  EXPECT_TRUE(stars->isPlaying());  // playOnAwake by default
  // One frame of 0.3 s passes both burst times, 0 and 0.25, and the rate is 0, so the count is 12
  // + 4 = 16.
  rt.frame(0.3f);
  EXPECT_EQ(stars->particles().size(), 16u);
}

TEST(MotionScene, AnUnknownMotionIsRefusedWithItsField) {
  registerMotionTypes();
  Runtime rt;
  LogCapture log;
  // "Hop" is no known motion, so the whole load returns false. The log line must lead the scene's
  // writer to the spot: object id, then clip index and field, then the accepted names.
  EXPECT_FALSE(loadSceneText(rt, R"({"objects": [{"id": "a", "components": [
    {"type": "ObjectAnimation", "clips": [{"motion": "Hop"}]}]}]})",
                             "scenes/fixture.json"));
  EXPECT_TRUE(log.contains("object \"a\": field \"clips[0].motion\": expected one of Bob"));
}

}  // namespace
}  // namespace eng
