// The landed screens through their real scene files and art, played with scripted pointer input
// on every screen shape: the privacy notice keeps its close button uncovered and shows that it
// scrolls, the grown-up gate holds the rest of the menu still, and the chosen character is marked.
// With SALON_SHOT_DIR set, each test leaves its screenshots there to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/main_menu.h"
#include "game/state/game_manager.h"
#include "tests/engine/platform/temp_folder.h"

using namespace salon;

namespace {

// Positions in the build list read from build.json, so they must change with it.
enum Build { Menu = 1, Selection = 2 };

struct Shape {
  int w, h;
};
std::string name(const Shape& s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h);
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Shape`; without it a failure would print the raw bytes.
void PrintTo(const Shape& s, std::ostream* out) {
  *out << name(s);
}
const Shape kShapes[] = {{540, 960}, {768, 1024}, {540, 1200}, {1280, 720}};

class Screens : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    const Shape s = GetParam();
    eng::Preferences::setFolder(prefs.path());  // a folder each: the cases run at once
    eng::RenderOptions o;
    o.width = s.w;
    o.height = s.h;
    o.headless = true;
    o.software = true;
    render = std::make_unique<eng::RenderSystem>(o);
    ASSERT_TRUE(render->ok());
    render->install(rt);
    eng::Input::install(rt);
    eng::Input::setWindowId(render->windowId());
    // SDL keeps one event queue for the process, so events left by an earlier case or by opening
    // the window are dropped before a test plays its own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(app::useAssetFolder(SALON_ASSETS));
    app::registerAllTypes();
    // The game manager outlives a fixture, so without this a choice stored in one case would carry
    // over to the next in the same process.
    GameManager::Instance() = GameManager{};
    rt.setSceneLoader(eng::loadSceneFile);
    rt.setBuildList(eng::readBuildList(std::string(SALON_SCENES) + "/build.json"));
  }
  // This runs even when an assertion in `SetUp` failed, so input may not have been installed yet.
  void TearDown() override {
    eng::Input::reset();
    render.reset();
    eng::Assets::instance().reset();
  }

  void open(int index) {
    ASSERT_TRUE(rt.loadSceneNow(index));
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Input is fed before the frame that should see it. Outside `play` there is no script and
      // frames just pass.
      if (script) script->feed(rt.frameCount());
      rt.frame(1.0f / 60.0f);
    }
  }
  // Wraps one entry, such as a tap at [270, 480], in a script stamped with the current frame. The
  // script is dropped after `n` frames, so `n` has to cover the whole gesture: the ten-frame drag
  // below is given 14.
  void play(const std::string& entry, int n) {
    std::string error;
    script = eng::InputScript::parse(
        "[{\"frame\": " + std::to_string(rt.frameCount()) + ", " + entry + "}]", error);
    ASSERT_TRUE(script) << error;
    frames(n);
    script.reset();
  }
  static std::string point(glm::vec2 p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
  }
  void tap(glm::vec2 screen) { play("\"tap\": " + point(screen), 3); }
  void tap(const char* object) { tap(centre(object)); }
  void backKey() { play("\"key\": \"escape\"", 3); }

  eng::GameObject& object(const char* n) {
    // The first object of that name is taken, active or not. On a miss the test fails but goes on,
    // and the front object merely keeps the reference valid.
    for (eng::GameObject* o : rt.objects())
      if (o->name == n) return *o;
    ADD_FAILURE() << "no object " << n;
    return *rt.objects().front();
  }
  const eng::Canvas& canvas() { return *object("Canvas").getComponent<eng::Canvas>(); }
  /// Where the element is drawn: its centre in screen points (origin bottom-left), and its box.
  glm::vec2 centre(const char* n, glm::vec4* box = nullptr) {
    // The start value is negative so that an element the walk does not reach fails the check at
    // the end.
    glm::vec2 at{-1.0f};
    canvas().forEachElement([&](eng::GameObject& o, const glm::mat4& m) {
      if (o.name != n) return;
      const glm::vec2 half = eng::elementSize(o) * 0.5f;
      // Two opposite corners go through the element's matrix, and their midpoint is the centre.
      // Canvas y runs down and screen y up, so on a screen 960 points high a midpoint at y 900
      // becomes 60. The box keeps the canvas direction.
      const glm::vec4 a = m * glm::vec4(-half.x, -half.y, 0, 1), b = m * glm::vec4(half, 0, 1);
      at = {(a.x + b.x) / 2, static_cast<float>(eng::Screen::height()) - (a.y + b.y) / 2};
      if (box)
        *box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    });
    EXPECT_GE(at.x, 0.0f) << n << " is not shown";
    return at;
  }
  /// The object whose graphic is topmost at an element's centre.
  std::string topmostAt(const char* n) {
    // `raycast` takes canvas points, so the flip made by `centre` is undone.
    const glm::vec2 p = centre(n);
    const eng::Graphic* g =
        canvas().raycast({p.x, static_cast<float>(eng::Screen::height()) - p.y});
    return g ? g->gameObject().name : "";
  }
  bool active(const char* n) { return object(n).activeInHierarchy(); }
  // Does nothing unless the variable is set; the menu at 540x960 is then saved as
  // 540x960_menu.png.
  void shot(const std::string& what) {
    if (const char* dir = std::getenv("SALON_SHOT_DIR"))
      render->saveScreenshot(std::string(dir) + "/" + name(GetParam()) + "_" + what + ".png");
  }

  TempFolder prefs;
  eng::LogCapture log;
  eng::Runtime rt;
  std::unique_ptr<eng::RenderSystem> render;
  std::optional<eng::InputScript> script;
};

TEST_P(Screens, ThePrivacyNoticeShowsThatItScrollsAndNeverCoversItsClose) {
  open(Menu);
  shot("menu");
  tap("PrivacyButton");
  frames(2);  // the text is measured as it is first drawn
  ASSERT_TRUE(active("PrivacyNotice"));
  EXPECT_EQ(topmostAt("PrivacyClose"), "PrivacyClose");
  glm::vec4 box;
  centre("PrivacyClose", &box);
  const glm::vec2 screen(GetParam().w, GetParam().h);
  EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.z <= screen.x && box.w <= screen.y)
      << "the close button leaves the screen";
  EXPECT_TRUE(active("PrivacyScrollBar"));
  EXPECT_TRUE(active("PrivacyFadeBottom"));
  EXPECT_FALSE(active("PrivacyFadeTop"));
  const float thumbAtTop = centre("PrivacyScrollThumb").y;
  shot("privacy_notice");

  // Screen y points up, so this drags the text 100 + 150 = 250 points upwards, which scrolls it
  // forward. The thumb moves down its bar, and its y gets smaller.
  const glm::vec2 text = centre("PrivacyText");
  play("\"drag\": {\"from\": " + point(text - glm::vec2(0, 100)) +
           ", \"to\": " + point(text + glm::vec2(0, 150)) + ", \"frames\": 10}",
       14);
  EXPECT_GT(object("PrivacyText").getComponent<eng::Text>()->scroll, 0.0f);
  EXPECT_TRUE(active("PrivacyFadeTop"));
  EXPECT_LT(centre("PrivacyScrollThumb").y, thumbAtTop);
  // The rate button stays in sight while the notice is open, dimmed as it cannot be pressed.
  EXPECT_FALSE(object("Rate").getComponent<eng::Button>()->enabled());
  shot("privacy_scrolled");

  tap("PrivacyClose");
  EXPECT_FALSE(active("PrivacyNotice"));
  EXPECT_TRUE(active("Play"));
}

TEST_P(Screens, WhileTheGrownUpGateShowsNothingElseInTheMenuAnswers) {
  open(Menu);
  // The place is noted before the gate opens, so that the later taps land where the button was,
  // whatever covers it.
  const glm::vec2 privacy = centre("PrivacyButton");
  tap("Rate");
  ASSERT_TRUE(active("ParentalGate"));
  shot("gate");
  tap(privacy);  // under the gate's blocker
  EXPECT_FALSE(active("PrivacyNotice"));
  tap(privacy);
  backKey();
  EXPECT_FALSE(active("ExitBox"));
  EXPECT_TRUE(active("ParentalGate"));

  tap("GateClose");
  EXPECT_FALSE(active("ParentalGate"));
  auto* menu = object("MainMenu").getComponent<MainMenu>();
  EXPECT_TRUE(menu->check);
  EXPECT_TRUE(active("Play") && active("PrivacyButton"));
  EXPECT_TRUE(object("Rate").getComponent<eng::Button>()->enabled());
  backKey();
  EXPECT_TRUE(active("ExitBox"));
  // Two back keys were sent; the one pressed while the gate was open left no line.
  EXPECT_EQ(log.count("upadate"), 1);
}

TEST_P(Screens, TheChosenCharacterIsMarkedAndTheMarkMovesWithTheChoice) {
  open(Selection);
  auto look = [&](int chosen) {
    for (int i = 0; i < 4; ++i) {
      const std::string slot = "Slot" + std::to_string(i);
      const bool mark = i == chosen;
      SCOPED_TRACE(slot);
      EXPECT_EQ(active(("Chosen" + std::to_string(i)).c_str()), mark);
      EXPECT_EQ(active(("Wave" + std::to_string(i)).c_str()), mark);
      const eng::Color tint = object(slot.c_str()).getComponent<eng::UiTint>()->color;
      // White means undimmed. With nothing chosen (-1) the four slots are white and unmarked; with
      // 2 chosen, slot 2 alone is white.
      EXPECT_EQ(tint == eng::Color(1.0f), mark || chosen < 0);
    }
  };
  look(-1);
  tap("Slot2");
  frames(20);
  look(2);
  EXPECT_EQ(GameManager::Instance().characterCounter, 2);
  EXPECT_TRUE(active("StationButtons"));
  shot("chosen_2");
  tap("Pick0");
  look(0);
  EXPECT_EQ(GameManager::Instance().Environment, 0);
  shot("chosen_0");
}

// The size serves as the case name because GoogleTest accepts just letters, digits and underscores
// there; 540x960 fits.
INSTANTIATE_TEST_SUITE_P(EveryShape, Screens, ::testing::ValuesIn(kShapes),
                         [](const auto& shape) { return name(shape.param); });

}  // namespace
