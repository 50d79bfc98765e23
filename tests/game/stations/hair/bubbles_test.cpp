// Bubbles, soap, the shower and the two particle followers under a scripted finger.
#include <cmath>

#include "engine/motion/particle_effect.h"
#include "engine/physics/collider_2d.h"
#include "game/stations/hair/bubles_controller.h"
#include "game/stations/hair/hair_particle.h"
#include "game/stations/hair/paticle_controller.h"
#include "game/stations/hair/show_bubbles.h"
#include "game/stations/hair/shower.h"
#include "tests/game/stations/hair/hair_fixture.h"

using namespace salon;

namespace hair_test {
namespace {

// Holds the spawner under test and reads its pool by index. The pointer is null until `build` has
// run, so a test calls that first.
struct Bubbles : HairFixture {
  ShowBubbles* spawner = nullptr;

  /// A spawner over one hair area (x -2..2, y -2..2) with a pool of `pool` bubbles, each
  /// 1 x 1 units at scale 1 and hidden.
  void build(int pool) {
    eng::Runtime::BuildScope scope(rt);
    auto& hairArea = rt.createObject("hair");
    auto& area = hairArea.addComponent<eng::SpriteRenderer>();
    area.sprite = hanging(4, 4);
    // The sprite reaches down from its object's position: 4 units high from y = 2 covers y 2 to
    // -2.
    hairArea.transform().localPosition = {0.0f, 2.0f, 0.0f};
    spawner = &rt.createObject("bubbles").addComponent<ShowBubbles>();
    spawner->HAirs = {&hairArea};
    for (int i = 0; i < pool; ++i) {
      auto& b = rt.createObject("bubble " + std::to_string(i));
      // This starting scale later tells a bubble that was never resized from one that was.
      b.transform().localScale = glm::vec3(0.3f);
      auto& r = b.addComponent<eng::SpriteRenderer>();
      // 100 pixels at 100 pixels per unit make a bubble 1 unit wide before scaling.
      r.sprite = eng::Sprite::fromTexture(std::make_shared<eng::Texture>(100, 100), 100.0f);
      // Only the renderer is switched off and the object stays active, so `shown` has to read the
      // renderer's flag.
      r.setEnabled(false);
      spawner->Buubles.push_back(&b);
    }
    spawner->Alpha = true;
  }
  eng::GameObject& bubble(int i) const { return *spawner->Buubles[static_cast<size_t>(i)]; }
  bool shown(int i) const { return bubble(i).getComponent<eng::SpriteRenderer>()->enabled(); }
};

TEST_F(Bubbles, AFingerHeldStillPlacesOneBubbleAndMovingOnPlacesTheNext) {
  build(4);
  press(grid({0.5f, 0.5f}));
  // The finger stays down without moving for five more frames, and the list must not grow in that
  // time.
  frames(5);
  ASSERT_EQ(spawner->GeneratingBubbles.size(), 1u);
  EXPECT_EQ(spawner->GeneratingBubbles[0], &bubble(1)) << "the counter is raised before use";
  EXPECT_TRUE(shown(1));
  expectAt(bubble(1).transform().position(), grid({0.5f, 0.5f}));
  EXPECT_EQ(handedLoop(), "loop3");
  // The first bubble keeps scale 0.3 and so reaches 0.15 to each side of its centre; a finger 0.05
  // away is still on it and places nothing.
  drag(grid({0.55f, 0.5f}));  // still under the bubble
  EXPECT_EQ(spawner->GeneratingBubbles.size(), 1u);
  // One unit from the first bubble and still on the hair, which ends at x = 2.
  drag(grid({1.5f, 0.5f}));
  EXPECT_EQ(spawner->GeneratingBubbles.size(), 2u);
  drag(grid({3.0f, 0.5f}));  // off the hair
  release();
  EXPECT_EQ(spawner->GeneratingBubbles.size(), 2u);
}

// With a pool of four, the first stroke takes bubbles 1 and 2 and the second takes 3 and 0.
// Emptying the list doesn't set the counter back, but it does make the next bubble count as the
// first again.
TEST_F(Bubbles, AfterEmptyingTheListBubblesGoOverTheOldOnesAndOnlyTheFirstKeepsItsSize) {
  build(4);
  press(grid({0.5f, 0.5f}));
  drag(grid({1.5f, 0.5f}));
  release();
  frames(2);
  EXPECT_EQ(bubble(1).transform().localScale, glm::vec3(0.3f)) << "first: not tweened";
  EXPECT_EQ(bubble(2).transform().localScale, glm::vec3(ShowBubbles::kBubbleScale));
  release();
  spawner->removeAllObjects();
  EXPECT_TRUE(spawner->GeneratingBubbles.empty());
  EXPECT_TRUE(shown(1) && shown(2)) << "the bubbles stay";
  // Bubble 1 still shows here but is no longer in the list, so it doesn't keep a new one from
  // being placed on the same spot.
  press(grid({0.5f, 0.5f}));  // on the old bubble
  drag(grid({-1.0f, 0.5f}));
  frames(2);
  ASSERT_EQ(spawner->GeneratingBubbles.size(), 2u);
  EXPECT_EQ(spawner->GeneratingBubbles[0], &bubble(3));
  EXPECT_EQ(bubble(3).transform().localScale, glm::vec3(0.3f));
  // The counter wraps from 3 to 0. This bubble is the second in the emptied list, so it is
  // resized.
  EXPECT_EQ(bubble(0).transform().localScale, glm::vec3(ShowBubbles::kBubbleScale));
}

// Three bubbles serve four placements in the order 1, 2, 0, 1, so the fourth placement moves
// bubble 1 away from the first spot.
TEST_F(Bubbles, ThePoolIsUsedInTurnSoTheNextPlacementTakesTheFirstBubbleAway) {
  build(3);
  const glm::vec2 spots[] = {grid({-1.5f, 1.0f}), grid({0.0f, 1.0f}), grid({1.5f, 1.0f}),
                             grid({0.0f, -1.2f})};
  press(spots[0]);
  for (int i = 1; i < 4; ++i) drag(spots[i]);
  ASSERT_EQ(spawner->GeneratingBubbles.size(), 4u);
  EXPECT_EQ(spawner->GeneratingBubbles[0], spawner->GeneratingBubbles[3]) << "listed twice";
  expectAt(bubble(1).transform().position(), spots[3]);
}

TEST_F(Bubbles, SoapVanishesUnderTheHeldFingerOnlyWhileWipingIsOn) {
  BublesController* soap = nullptr;
  {
    eng::Runtime::BuildScope scope(rt);
    auto& o = rt.createObject("soap");
    o.addComponent<eng::SpriteRenderer>().sprite = hanging(1, 1);  // x -0.5..0.5, y 0..1 at (0, 1)
    o.transform().localPosition = {0.0f, 1.0f, 0.0f};
    soap = &o.addComponent<BublesController>();
  }
  auto* r = soap->getComponent<eng::SpriteRenderer>();
  press(grid({0.0f, 0.5f}));
  // Holding the finger on the soap for several frames does nothing while Gama is off.
  frames(3);
  EXPECT_TRUE(r->enabled());
  soap->Gama = true;
  // The finger first leaves the soap, whose edge is at x = 0.5, to show that switching Gama on
  // doesn't hide it without a touch.
  drag(grid({2.0f, 0.5f}));
  EXPECT_TRUE(r->enabled());
  // Back on the soap in the same stroke: moving onto it with the finger down is enough, with no
  // new press.
  drag(grid({0.2f, 0.5f}));
  EXPECT_FALSE(r->enabled());
}

// Builds a shower head away from the origin with its spray as a child object, so the spray moves
// along with it. `home` in the test below repeats the position set here, so the two must be
// changed together.
struct ShowerTest : HairFixture {
  Shower* shower = nullptr;
  eng::ParticleEffect* spray = nullptr;
  void SetUp() override {
    HairFixture::SetUp();
    eng::Runtime::BuildScope scope(rt);
    auto& head = rt.createObject("shower");
    head.transform().localPosition = {-3.0f, -1.0f, 0.0f};
    shower = &head.addComponent<Shower>();
    spray = &rt.createObject("spray", &head.transform()).addComponent<eng::ParticleEffect>();
    // With this off, a playing spray can only have been started by the shower.
    spray->playOnAwake = false;
    shower->ShowerP = spray;
  }
  glm::vec3 at() const { return shower->transform().position(); }
};

TEST_F(ShowerTest, ItRestsUntilAllowedThenFollowsAndSpraysAndGlidesHomeAfterEveryRelease) {
  const glm::vec3 home{-3.0f, -1.0f, 0.0f};
  press(grid({1.0f, 1.0f}));
  EXPECT_EQ(at(), home);
  release();
  shower->AllowShower = true;
  press(grid({1.0f, 1.0f}));
  expectAt(at(), grid({1.0f, 1.0f}));
  EXPECT_TRUE(spray->isPlaying());
  drag(grid({2.0f, 3.0f}));
  expectAt(at(), grid({2.0f, 3.0f}));
  // A point this low is ignored, not clamped: the head keeps y = 3 from the drag before.
  drag(grid({2.0f, -4.35f}));  // the floor: it stays where it was
  expectAt(at(), grid({2.0f, 3.0f}));
  release();
  EXPECT_FALSE(spray->isPlaying());
  // The way home takes time, so straight after the release the head must not be there yet.
  EXPECT_NE(at(), home);
  frames(2);
  EXPECT_EQ(at(), home) << "home within 0.2 s";
  shower->AllowShower = false;
  press(grid({0.0f, 0.0f}));
  // The press above doesn't move a shower that isn't allowed, so it is displaced by hand;
  // otherwise it would already be home and the release would prove nothing.
  shower->transform().localPosition = {4.0f, 4.0f, 0.0f};  // pushed away while not in use
  release();
  frames(3);
  EXPECT_EQ(at(), home) << "every release sends it home";
}

// Two followers share one finger: the foam is tied to a hair area and plays only over it, while
// the sparkle has no area and also turns with the finger's position.
TEST_F(HairFixture, FollowersKeepTheirEffectUnderTheFinger) {
  eng::ParticleEffect* foam = nullptr;
  eng::ParticleEffect* sparkle = nullptr;
  {
    eng::Runtime::BuildScope scope(rt);
    auto& area = rt.createObject("hair area");
    area.addComponent<eng::BoxCollider2D>().size = {2.0f, 2.0f};  // x -1..1, y -1..1
    auto& f = rt.createObject("foam");
    foam = &f.addComponent<eng::ParticleEffect>();
    foam->playOnAwake = false;
    f.addComponent<HairParticle>().HAir = &area;
    auto& s = rt.createObject("sparkle");
    sparkle = &s.addComponent<eng::ParticleEffect>();
    sparkle->playOnAwake = false;
    s.addComponent<PaticleController>();
  }
  press(grid({0.5f, 0.5f}));
  EXPECT_TRUE(foam->isPlaying());
  expectAt(foam->transform().position(), grid({0.5f, 0.5f}));
  EXPECT_TRUE(sparkle->isPlaying());
  drag(grid({3.0f, 0.5f}));
  EXPECT_FALSE(foam->isPlaying()) << "off the hair";
  // Off the hair the foam not only stops but also stays at the last point that was on it.
  expectAt(foam->transform().position(), grid({0.5f, 0.5f}));
  drag(grid({-0.5f, -0.5f}));
  EXPECT_TRUE(foam->isPlaying()) << "back on it";
  const glm::vec2 p = grid({-0.5f, -0.5f});
  // 57.29578 turns radians into degrees. For a finger near (-0.5, -0.5) the angle is about -135
  // degrees, and it is used for both the x and the y rotation.
  const float theta = std::atan2(p.y, p.x) * 57.29578f;
  const glm::quat want = glm::quat(glm::radians(glm::vec3(theta, theta, 0.0f)));
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(sparkle->transform().rotation(), want)), 1.0f, 1e-5f);
  expectAt(sparkle->transform().position(), p);
  release();
  EXPECT_FALSE(foam->isPlaying());
  // After the release the sparkle may go on while it still has particles; only playing on with
  // none left is ruled out.
  EXPECT_FALSE(sparkle->isPlaying() && sparkle->particles().empty());
}

}  // namespace
}  // namespace hair_test
