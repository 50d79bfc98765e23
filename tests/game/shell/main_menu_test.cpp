/*
 * Builds a bare main menu in C++ and checks what it shows and logs after the back key, its own
 * calls and the parental gate in front of it. `MenuScreen` creates the menu's objects in a scene
 * builder, and `look()` boils their state down to one `Look` to compare with named constants.
 * `Gate` joins a `ParentalGate` to the same menu. Time passes in frames of 1/16 s, which lets the
 * tests pin down the exact frame of an effect. The last test runs a `PrivacyPolicy` alone, with no
 * scene or frame.
 */
#include "game/shell/main_menu.h"

#include <ostream>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/motion/object_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/shell/parental_gate.h"
#include "game/shell/privacy_policy.h"
#include "tests/game/shell/shell_fixture.h"
#include "tests/game/telemetry/spool.h"

using namespace salon;

namespace shell_test {
namespace {

// What the player sees of the menu.
struct Look {
  bool box, play, rateButton, animations, privacyBtn, policy, check;
  bool operator==(const Look&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "box " << l.box << " play " << l.play << " rateButton " << l.rateButton
               << " animations " << l.animations << " privacyBtn " << l.privacyBtn << " policy "
               << l.policy << " check " << l.check;
  }
};

// The values follow the field order of `Look`. Of the four states this is the one with `check`
// true, and the one from which the back key opens the exit box.
constexpr Look kMenu{false, true, true, true, true, false, true};
constexpr Look kExitBox{true, false, false, false, false, false, false};
constexpr Look kNotice{false, false, false, true, false, true, false};
constexpr Look kLeaving{false, true, false, true, false, false, false};

struct MenuScreen : ShellFixture {
  SpoolFixture spool;
  MainMenu* menu = nullptr;

  void SetUp() override {
    ShellFixture::SetUp();
    eng::Input::install(rt);
    // The builder has to be stored before `open`, since the fixture's loader looks it up while the
    // scene loads. It runs again on a later load of Menu and points `menu` at the new component.
    scenes[Menu] = [this](eng::Runtime& r) {
      auto object = [&r](const char* name, bool active) -> eng::GameObject& {
        auto& o = r.createObject(name);
        o.SetActive(active);
        return o;
      };
      auto& m = r.createObject("menu").addComponent<MainMenu>();
      m.box = &object("box", false);
      m.play = &object("play", true);
      m.play->addComponent<eng::ObjectAnimation>();
      m.rate = &object("rate", true);
      m.rate->addComponent<eng::Button>();
      m.rate->addComponent<eng::ObjectAnimation>();
      m.Policy = &object("policy", false);
      m.CloseBtns = &object("close", false);
      m.Privacybtn = &object("privacy", true);
      menu = &m;
    };
    open(Menu);
    run(kFrame);
  }
  void TearDown() override { eng::Input::reset(); }

  Look look() const {
    auto animated = [](eng::GameObject* o) {
      return o->getComponent<eng::ObjectAnimation>()->enabled();
    };
    // Both animations must agree, because one field stands for the two. `policy` likewise needs
    // the notice and its close button together, so a half-opened notice reads as closed.
    EXPECT_EQ(animated(menu->play), animated(menu->rate));
    return {menu->box->activeSelf(),
            menu->play->activeSelf(),
            menu->rate->getComponent<eng::Button>()->enabled(),
            animated(menu->rate),
            menu->Privacybtn->activeSelf(),
            menu->Policy->activeSelf() && menu->CloseBtns->activeSelf(),
            menu->check};
  }

  // Escape goes down in one frame and up in the next.
  void backKey() {
    // The script is stamped with the current frame count, so the key falls in the next frame to
    // run: at count 5 the entry says frame 5. Feeding comes before `rt.frame`, so that frame sees
    // the key.
    std::string error;
    auto script = eng::InputScript::parse(
        "[{\"frame\": " + std::to_string(rt.frameCount()) + ", \"key\": \"escape\"}]", error);
    ASSERT_TRUE(script) << error;
    for (int i = 0; i < 2; ++i) {
      script->feed(rt.frameCount());
      rt.frame(kFrame);
    }
  }
};

TEST_F(MenuScreen, StatesFollowTheBackKeyAndTheControls) {
  struct Step {
    const char* what;
    std::function<void(MenuScreen&)> act;
    Look expected;
  };
  // The steps share one menu and each starts where the one before ended, so moving or dropping a
  // row changes what later rows test.
  const std::vector<Step> steps = {
      {"start", [](MenuScreen&) {}, kMenu},
      {"back key", [](MenuScreen& t) { t.backKey(); }, kExitBox},
      {"back key again", [](MenuScreen& t) { t.backKey(); }, kExitBox},
      {"no", [](MenuScreen& t) { t.menu->Noo(); }, kMenu},
      {"privacy", [](MenuScreen& t) { t.menu->PrivacyPolicy(); }, kNotice},
      {"back key in the notice", [](MenuScreen& t) { t.backKey(); }, kNotice},
      {"close", [](MenuScreen& t) { t.menu->CloseBtn(); }, kMenu},
      {"back key after the notice", [](MenuScreen& t) { t.backKey(); }, kExitBox},
      {"no again", [](MenuScreen& t) { t.menu->Noo(); }, kMenu},
      {"play", [](MenuScreen& t) { t.menu->loadedscene(); }, kLeaving},
      {"back key while leaving", [](MenuScreen& t) { t.backKey(); }, kLeaving},
  };
  for (const Step& step : steps) {
    step.act(*this);
    EXPECT_EQ(look(), step.expected) << step.what;
  }
  // Of the five back keys, the two that open the exit box write this line. A higher count would
  // mean that an ignored key had still been handled.
  EXPECT_EQ(said("upadate"), 2);
  EXPECT_EQ(said("no"), 2);
}

TEST_F(MenuScreen, PlayLeadsThroughTheLoadingScreenToTheSelection) {
  menu->loadedscene();
  EXPECT_EQ(said("loadscene"), 1);
  EXPECT_EQ(GameManager::Instance().sceneNumber, Selection);
  // Half a second is eight frames: seven pass here with the menu still active, and the eighth
  // brings the loading screen. The target is already in `sceneNumber` before that.
  run(0.5f - kFrame);
  EXPECT_EQ(scene(), Menu);
  run(kFrame);
  EXPECT_EQ(scene(), Loading);
  auto events = spool.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], eng::analytics::kEventLevelStart);
  EXPECT_EQ(events[0]["params"],
            nlohmann::ordered_json({{eng::analytics::kParameterLevel, "MainMenu"}}));
}

TEST_F(MenuScreen, YesQuits) {
  backKey();
  menu->Yess();
  EXPECT_EQ(said("yes"), 1);
  EXPECT_TRUE(rt.quitRequested());
}

TEST_F(MenuScreen, AnalyticsStartUpRunsOncePerProcess) {
  // The flag is static and may already be set by `SetUp` or an earlier test, so it is cleared to
  // let the next load of Menu start as in a fresh process.
  GameConstants::firstTimeCheck = false;
  rt.loadScene(Menu);
  run(kFrame);
  EXPECT_TRUE(GameConstants::firstTimeCheck);
  rt.loadScene(Selection);
  run(kFrame);
  rt.loadScene(Menu);
  run(kFrame);
  EXPECT_TRUE(GameConstants::firstTimeCheck);
  EXPECT_TRUE(spool.events().empty());
}

struct Gate : MenuScreen {
  ParentalGate* gate = nullptr;
  eng::Image* fill = nullptr;

  // The menu's `SetUp` comes first because `gate->menu` copies the pointer it fills in. The gate
  // component sits on an object beside the panel, so hiding the panel does not switch it off too.
  void SetUp() override {
    MenuScreen::SetUp();
    auto& panel = rt.createObject("gate");
    panel.SetActive(false);
    gate = &rt.createObject("gatekeeper").addComponent<ParentalGate>();
    gate->gate = &panel;
    gate->holdButton = &rt.createObject("hold", &panel.transform()).addComponent<eng::Button>();
    fill = &rt.createObject("fill", &panel.transform()).addComponent<eng::Image>();
    gate->fill = fill;
    gate->menu = menu;
    run(kFrame);
  }
  int rates() const { return log.count("openurl"); }
};

TEST_F(Gate, OnlyAFullHoldOpensTheStorePage) {
  gate->Open();
  EXPECT_TRUE(gate->gate->activeSelf());
  EXPECT_EQ(fill->fillAmount, 0.0f);
  backKey();
  EXPECT_EQ(said("upadate"), 0);

  gate->holdButton->setPressed(true);
  run(1.5f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
  gate->holdButton->setPressed(false);
  run(kFrame);
  EXPECT_EQ(fill->fillAmount, 0.0f);

  // The hold starts again from nothing. Had the earlier 1.5 s been kept, the page would open
  // halfway through the next 47 frames, which must stay quiet; the 48th completes the three
  // seconds.
  gate->holdButton->setPressed(true);
  run(3.0f - kFrame);
  EXPECT_EQ(rates(), 0);
  run(kFrame);
  EXPECT_EQ(rates(), 1);
  EXPECT_EQ(said("rate"), 1);
  EXPECT_FALSE(gate->gate->activeSelf());
  EXPECT_TRUE(menu->check);
  run(3.0f);
  EXPECT_EQ(rates(), 1);
}

TEST_F(Gate, AGateOfItsOwnRunsItsActionsAfterAFullHold) {
  gate->menu = nullptr;
  auto& done = rt.createObject("done");
  // The action switches `done` off, so its active state shows whether the action has run: still on
  // after 47 frames, off after the 48th.
  gate->onPassed = {eng::Action{"SetActive", 0, &rt, done.id(), nullptr}};
  gate->Open();
  EXPECT_TRUE(gate->isOpen());
  gate->holdButton->setPressed(true);
  run(3.0f - kFrame);
  EXPECT_TRUE(done.activeSelf());
  run(kFrame);
  EXPECT_FALSE(done.activeSelf());
  EXPECT_FALSE(gate->isOpen());
  EXPECT_EQ(rates(), 0);
}

TEST_F(Gate, ClosingLeavesTheMenuAsItWas) {
  gate->Open();
  gate->holdButton->setPressed(true);
  run(1.0f);
  gate->Close();
  EXPECT_EQ(look(), kMenu);
  EXPECT_EQ(fill->fillAmount, 0.0f);
  EXPECT_EQ(rates(), 0);
}

TEST_F(Gate, ClosingGivesTheBackKeyBackAsItFoundIt) {
  struct Case {
    bool checkBefore;
    int opens;
  };
  // The third case guards the saved value. The first `Open` turns `check` from true to false; if
  // the second saved it again, `Close` would put back false and leave the back key dead.
  for (const Case c : {Case{true, 1}, Case{false, 1}, Case{true, 2}}) {
    menu->check = c.checkBefore;
    for (int i = 0; i < c.opens; ++i) gate->Open();  // opening twice keeps the first state
    EXPECT_FALSE(menu->check);
    gate->Close();
    EXPECT_EQ(menu->check, c.checkBefore) << c.checkBefore << " " << c.opens;
    gate->Close();  // closing a closed gate changes nothing
    EXPECT_EQ(menu->check, c.checkBefore);
  }
}

TEST(PrivacyNotice, HidesItsListWhileOpenInOrder) {
  eng::Runtime rt;
  auto& notice = rt.createObject("notice").addComponent<PrivacyPolicy>();
  notice.PrivacyImage = &rt.createObject("image");
  notice.CloseBtns = &rt.createObject("close");
  notice.PrivacyImage->SetActive(false);
  notice.CloseBtns->SetActive(false);
  notice.PrivacyPolicyCalling();
  EXPECT_TRUE(notice.PrivacyImage->activeSelf());
  EXPECT_TRUE(notice.CloseBtns->activeSelf());

  // The first call ran with an empty list, which is allowed. This one finds the notice already
  // open and must still hide the listed buttons.
  notice.arrayOfButtonsToHide = {&rt.createObject("a"), &rt.createObject("b")};
  notice.PrivacyPolicyCalling();
  for (auto* o : notice.arrayOfButtonsToHide) EXPECT_FALSE(o->activeSelf()) << o->name;
  notice.CloseBtn();
  EXPECT_FALSE(notice.PrivacyImage->activeSelf());
  EXPECT_FALSE(notice.CloseBtns->activeSelf());
  for (auto* o : notice.arrayOfButtonsToHide) EXPECT_TRUE(o->activeSelf()) << o->name;
}

}  // namespace
}  // namespace shell_test
