// The station controller: which flags each tool writes, the raised tool button, the reward on
// every second TaskPs, and the character it shows.
#include <optional>

#include "engine/motion/object_animation.h"
#include "engine/motion/particle_effect.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/event_system.h"
#include "game/stations/hair/bubles_controller.h"
#include "game/stations/hair/hair_controller.h"
#include "game/stations/hair/hair_types.h"
#include "game/stations/hair/show_bubbles.h"
#include "game/stations/hair/shower.h"
#include "tests/game/stations/hair/hair_fixture.h"

using namespace salon;

namespace hair_test {
namespace {

// Holds the controller and the parts that tests set or read directly. The pointers are null until
// `build` has run, and tests then run a frame before using a tool, since the controller chooses
// its character by then.
struct Controller : HairFixture {
  HairController* hc = nullptr;
  eng::EventSystem* events = nullptr;
  ShowBubbles* spawner = nullptr;
  Shower* shower = nullptr;

  /// Two strands, two soap layers, the spawner, the shower, both particle objects, three tool
  /// buttons, and a figure and a hair sprite ("hair 0" to "hair 3") for each character.
  void build() {
    eng::Runtime::BuildScope scope(rt);
    events = &rt.createObject("EventSystem").addComponent<eng::EventSystem>();
    hc = &rt.createObject("controller").addComponent<HairController>();
    // A strand needs both components: the renderer receives the character's hair sprite, and
    // MovementOFHair holds the flags that the tools write.
    for (int i = 0; i < 2; ++i) {
      auto& s = rt.createObject("strand");
      s.addComponent<eng::SpriteRenderer>();
      s.addComponent<MovementOFHair>();
      hc->AllHairs.push_back(&s);
      auto& soap = rt.createObject("soap");
      soap.addComponent<BublesController>();
      hc->AllSoapLayer.push_back(&soap);
    }
    for (const char* name : {"Soap", "Dryer", "Comb"}) {
      auto& b = rt.createObject(name);
      // The list's size before the button is added gives its place, so the three stand at x = 0,
      // 150 and 300, all at y = 0.
      b.transform().localPosition = {static_cast<float>(hc->AllBTnCollection.size()) * 150.0f, 0.0f,
                                     0.0f};
      b.addComponent<eng::ObjectAnimation>().clips = {{eng::AnimationMotion::Swing, 8.0f, 1.0f}};
      // The swing starts switched off, so a button that animates later was set going by a choice.
      b.getComponent<eng::ObjectAnimation>()->setEnabled(false);
      hc->AllBTnCollection.push_back(&b);
    }
    hc->DryerParticles = &rt.createObject("dryer air").addComponent<eng::ParticleEffect>();
    hc->HairPArticles = &rt.createObject("clippings").addComponent<eng::ParticleEffect>();
    hc->BubblesSoap = &rt.createObject("bubbles");
    spawner = &hc->BubblesSoap->addComponent<ShowBubbles>();
    hc->ShowerTool = &rt.createObject("shower");
    shower = &hc->ShowerTool->addComponent<Shower>();
    shower->ShowerP = &rt.createObject("spray").addComponent<eng::ParticleEffect>();
    for (int i = 0; i < HairController::kCharacters; ++i) {
      auto& figure = rt.createObject("figure");
      // All figures start hidden, so the one found active later was shown by the controller. The
      // hair sprites carry their index in the name for the same purpose.
      figure.SetActive(false);
      hc->CharacterCollection.push_back(&figure);
      hc->SpriteCollection.push_back(hanging(1, 3, "hair " + std::to_string(i)));
    }
    registerHairTypes();
    // A field that the controller newly requires has to be filled in above as well, or each test
    // that calls `build` fails here.
    EXPECT_EQ(eng::unmetRequirement(*hc), "") << "all that the scene file must give it";
  }
  eng::GameObject& button(int i) const { return *hc->AllBTnCollection[static_cast<size_t>(i)]; }
  bool animating(int i) const { return button(i).getComponent<eng::ObjectAnimation>()->enabled(); }
};

// What a tool leaves, in the order of the tool table; nullopt: as it was before.
struct Expected {
  const char* tool;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*use)(HairController&);
  // The first six are flags on each strand and the seventh is whether the dryer's air object is
  // active. They are optional because a tool may leave such a value alone.
  std::optional<bool> comb, dryer, oil, cut, shower, colour, dryerAir;
  // Each tool sets these four to a definite value, so they have no "kept" state.
  bool clippings, gama, alpha, allowShower;
};

TEST_F(Controller, EachToolWritesItsRowOfTheToolTable) {
  const auto kept = std::nullopt;
  // The values follow the field order of Expected. In the shower row, for example, SoapRemoval is
  // the one strand flag that is on, both particle objects are off, Gama and AllowShower are on and
  // Alpha is off. Colour is kept by the dryer alone, the dryer's air by soap and colour.
  const Expected table[] = {
      {"soap", [](HairController& h) { h.SoapLayerCalled(); }, 0, 0, 0, 0, 0, 0, kept, 0, 0, 1, 0},
      {"shower", [](HairController& h) { h.RemoveSoap(); }, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1},
      {"dryer", [](HairController& h) { h.HairDryerCall(); }, 0, 1, 0, 0, 0, kept, 1, 0, 1, 0, 0},
      {"comb", [](HairController& h) { h.HairCombing(); }, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {"scissors", [](HairController& h) { h.HairCutting(); }, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0},
      {"oil", [](HairController& h) { h.HairOliing(); }, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0},
      {"colour", [](HairController& h) { h.HairColorCalls(3); }, 0, 0, 0, 0, 0, 1, kept, 0, 0, 0,
       0},
  };
  build();
  frame();
  for (const Expected& e : table) {
    for (bool before : {false, true}) {  // every flag on, then off: "kept" shows either way
      SCOPED_TRACE(std::string(e.tool) + (before ? " after all on" : " after all off"));
      for (auto* o : hc->AllHairs) {
        auto* m = o->getComponent<MovementOFHair>();
        m->CombingWorking = m->DryerWorking = m->ScalingWorking = m->CuttingWorking =
            m->SoapRemoval = m->Coloring = before;
      }
      hc->DryerParticles->gameObject().SetActive(before);
      hc->HairPArticles->gameObject().SetActive(before);
      e.use(*hc);
      for (auto* o : hc->AllHairs) {
        const auto* m = o->getComponent<MovementOFHair>();
        // A kept column falls back to the preset value. The dryer keeps Coloring, so that flag
        // must read false in the pass preset to false and true in the other; a tool that wrote a
        // fixed value would fail one of them.
        EXPECT_EQ(m->CombingWorking, e.comb.value_or(before));
        EXPECT_EQ(m->DryerWorking, e.dryer.value_or(before));
        EXPECT_EQ(m->ScalingWorking, e.oil.value_or(before));
        EXPECT_EQ(m->CuttingWorking, e.cut.value_or(before));
        EXPECT_EQ(m->SoapRemoval, e.shower.value_or(before));
        EXPECT_EQ(m->Coloring, e.colour.value_or(before));
      }
      EXPECT_EQ(hc->DryerParticles->gameObject().activeSelf(), e.dryerAir.value_or(before));
      EXPECT_EQ(hc->HairPArticles->gameObject().activeSelf(), e.clippings);
      // Gama, Alpha and AllowShower are not preset like the strand flags: each pass starts with
      // what the tool before left in them.
      for (auto* o : hc->AllSoapLayer) EXPECT_EQ(o->getComponent<BublesController>()->Gama, e.gama);
      EXPECT_EQ(spawner->Alpha, e.alpha);
      EXPECT_EQ(shower->AllowShower, e.allowShower);
    }
  }
  // The colour row is the last in the table and passes 3, so no later tool has had a chance to
  // change the number.
  for (auto* o : hc->AllHairs) EXPECT_EQ(o->getComponent<MovementOFHair>()->ColorNumber, 3);
}

TEST_F(Controller, TheSoapToolForgetsThePlacedBubbles) {
  build();
  frame();
  // The list holds plain object pointers, so two strands can take the place of bubbles. Combing
  // must leave the list alone; the soap tool empties it.
  spawner->GeneratingBubbles = {hc->AllHairs[0], hc->AllHairs[1]};
  hc->HairCombing();
  EXPECT_EQ(spawner->GeneratingBubbles.size(), 2u);
  hc->SoapLayerCalled();
  EXPECT_TRUE(spawner->GeneratingBubbles.empty());
}

TEST_F(Controller, TheChosenButtonRisesAndAnimatesAndTheOthersDropBackStill) {
  build();
  frame();
  button(0).transform().localPosition.y = 30.0f;  // left raised by an earlier choice
  button(0).getComponent<eng::ObjectAnimation>()->setEnabled(true);

  hc->HairCombing();  // no control selected: every mode is set, no button moves
  EXPECT_TRUE(hc->AllHairs[0]->getComponent<MovementOFHair>()->CombingWorking);
  // With no control selected the whole button step is skipped, so even a button that was already
  // raised is not lowered.
  EXPECT_EQ(button(0).transform().localPosition.y, 30.0f);
  EXPECT_TRUE(animating(0));

  // The controller learns which button was pressed from the event system's selection, so this must
  // be set before the tool is called.
  events->SetSelectedGameObject(&button(1));
  hc->HairDryerCall();
  EXPECT_EQ(button(0).transform().localPosition, glm::vec3(0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(animating(0));
  EXPECT_EQ(hc->ChoosenBtn, &button(1));
  EXPECT_TRUE(log.contains("Dryer"));
  frames(5);
  EXPECT_EQ(button(1).transform().localPosition.y, HairController::kRaise);
  // The rise changes y only; x must still be the place the button was given in `build`.
  EXPECT_EQ(button(1).transform().localPosition.x, 150.0f);
  EXPECT_TRUE(animating(1));

  // Choosing the raised button again must end at kRaise once more, not at twice that height.
  hc->HairDryerCall();  // the same button again
  frames(5);
  EXPECT_EQ(button(1).transform().localPosition.y, HairController::kRaise);
  EXPECT_TRUE(animating(1));

  events->SetSelectedGameObject(&button(2));
  hc->HairCombing();
  // Two frames are too few for the full rise, so the next choice comes while button 2 is still
  // moving.
  frames(2);
  events->SetSelectedGameObject(&button(0));
  hc->SoapLayerCalled();  // before the comb button has risen all the way
  // Ten frames are enough for a rise that was not stopped to lift button 2 again, which the check
  // for 0 below would show.
  frames(10);
  EXPECT_EQ(button(2).transform().localPosition.y, 0.0f) << "a stopped rise stays down";
  EXPECT_EQ(button(0).transform().localPosition.y, HairController::kRaise);
}

// SoundManager::counter is static and the first check expects 0, so the test depends on no reward
// being left over from another test. Tasks 2 and 4 each add one; tasks 1 and 3 add nothing.
TEST_F(Controller, EverySecondTaskIsRewarded) {
  build();
  frame();
  hc->TaskPs();
  EXPECT_EQ(SoundManager::counter, 0);
  hc->TaskPs();
  EXPECT_EQ(SoundManager::counter, 1);
  hc->TaskPs();
  hc->TaskPs();
  EXPECT_EQ(SoundManager::counter, 2);
}

TEST_F(Controller, TheCharacterAndHerHairFollowTheChoiceOnTheSelectionScreen) {
  // Both values are set before the first frame, in which the controller copies Environment over
  // characterCounter and picks the figure and hair from it.
  GameManager::Instance().Environment = 2;
  GameManager::Instance().characterCounter = 0;  // stale: overwritten
  build();
  frame();
  EXPECT_EQ(GameManager::Instance().characterCounter, 2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(hc->CharacterCollection[static_cast<size_t>(i)]->activeSelf(), i == 2);
  for (auto* s : hc->AllHairs)
    EXPECT_EQ(s->getComponent<eng::SpriteRenderer>()->sprite->name, "hair 2");
}

TEST_F(Controller, ACharacterTheListsLackIsLoggedAndSkipped) {
  // The lists get one entry for each character, "hair 0" to "hair 3", so index 7 is past the end
  // of both.
  GameManager::Instance().Environment = 7;
  build();
  frame();
  EXPECT_TRUE(log.contains("CharacterCollection has no entry 7"));
  EXPECT_TRUE(log.contains("SpriteCollection has no entry 7"));
  // The strand is left without a sprite instead of getting another character's hair.
  EXPECT_EQ(hc->AllHairs[0]->getComponent<eng::SpriteRenderer>()->sprite, nullptr);
  sound->SingleSound.clear();
  hc->HairOliing();  // a tool without its click still switches the station
  EXPECT_TRUE(log.contains("SingleSound has no entry 0"));
  EXPECT_TRUE(hc->AllHairs[0]->getComponent<MovementOFHair>()->ScalingWorking);
}

}  // namespace
}  // namespace hair_test
