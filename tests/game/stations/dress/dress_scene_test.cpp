// The dress-up room as the game ships it: scenes/dress_up.json with the built art, played by
// scripted taps through the same input road as a finger. Every category button and every item
// button is tapped once, in order, and the figure must wear exactly what was tapped.

#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/state/game_manager.h"
#include "game/stations/dress/dressing.h"
#include "tests/engine/platform/temp_folder.h"

using namespace salon;

namespace {

// Unlike the fixture's 1/16, this step is not exact in binary, so waits here are given some slack
// instead of being counted to the frame.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCategories = 6;
constexpr int kItems = 4;

struct DressScene : ::testing::Test {
  eng::LogCapture log;
  eng::Runtime rt;
  Dressing* room = nullptr;
  TempFolder prefs;  // one per test: ctest runs this file's tests side by side

  void SetUp() override {
    eng::Assets& assets = eng::Assets::instance();
    assets.reset();
    assets.setRoot(SALON_ASSETS);
    ASSERT_TRUE(assets.loadCatalogue(std::string(SALON_ASSETS) + "/catalogue.json"));
    app::registerAllTypes();
    eng::Preferences::setFolder(prefs.path());
    eng::Screen::setSize(540, 960);
    eng::Input::install(rt);
    GameManager::Instance() = GameManager{};
    GameManager::Instance().characterCounter = 1;
    ASSERT_TRUE(eng::loadSceneFile(rt, std::string(SALON_SCENES) + "/dress_up.json"));
    room = rt.find("Dressing")->getComponent<Dressing>();
    rt.frame(kFrame);
  }
  void TearDown() override {
    eng::Input::reset();
    eng::Assets::instance().reset();
  }

  /// The screen point (pixels, y up) of the middle of a UI element.
  glm::vec2 screenOf(const eng::GameObject& element) const {
    // An element that no canvas visits keeps -1, which comes out as the point (-1, 961) on this
    // 960 high screen. The tap then misses, and the failure shows in the caller's checks, not
    // here.
    glm::vec2 at(-1.0f);
    for (eng::GameObject* o : rt.objects())
      if (auto* canvas = o->getComponent<eng::Canvas>())
        canvas->forEachElement([&](eng::GameObject& e, const glm::mat4& m) {
          // Elements are compared by address, so equal names do no harm. The fourth column of the
          // matrix is where the element's origin, its middle, ends up.
          if (&e == &element) at = glm::vec2(m[3]);
        });
    return {at.x, static_cast<float>(eng::Screen::height()) - at.y};
  }
  /// Taps the element named `name` and lets `seconds` pass.
  void tap(const std::string& name, float seconds = 0.1f) {
    eng::GameObject* element = rt.find(name);
    ASSERT_TRUE(element) << name;
    const glm::vec2 at = screenOf(*element);
    std::string error;
    auto script = eng::InputScript::parse(
        "[{\"frame\": 0, \"tap\": [" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]}]",
        error);
    ASSERT_TRUE(script) << error;
    // The script has a clock of its own that starts at 0, unlike the runtime's frame count. The
    // default 0.1 s is about six frames; the two extra make up for the fraction the cast cuts off
    // and leave time for the tap.
    for (long f = 0; f < static_cast<long>(seconds / kFrame) + 2; ++f) {
      script->feed(f);
      rt.frame(kFrame);
    }
  }
  int wearing(int category) const {
    int n = 0;
    for (eng::GameObject* o : room->Collecins[static_cast<size_t>(category)].CollectionOFITems)
      n += o->activeSelf();
    return n;
  }
  bool worn(int category, int item) const {
    return room->Collecins[static_cast<size_t>(category)]
        .CollectionOFITems[static_cast<size_t>(item)]
        ->activeSelf();
  }
  // Ties a button to its garment by name: the button is called Item_ followed by the name of the
  // object it puts on. Renaming a garment in the scene means renaming its button too.
  std::string itemButton(int category, int item) const {
    return "Item_" + room->Collecins[static_cast<size_t>(category)]
                         .CollectionOFITems[static_cast<size_t>(item)]
                         ->name;
  }
};

TEST_F(DressScene, EveryButtonDressesTheChosenFigureInWhatItShowsAndEachCategoryCountsOnce) {
  ASSERT_TRUE(rt.find("Rosa"));
  ASSERT_EQ(room->Collecins.size(), static_cast<size_t>(kCategories));
  for (int c = 0; c < kCategories; ++c) {
    SCOPED_TRACE(c);
    if (c == 3) {  // on to the second panel
      ASSERT_TRUE(rt.find("MoreClothes"));
      // Categories 0 to 2 are on the first panel and 3 to 5 on the second. One panel slides out
      // and the other in, half a second each, so 1.1 s lets both finish before the next tap.
      tap("MoreClothes", 1.1f);
    }
    tap("Category" + std::to_string(c));
    EXPECT_EQ(room->chosenNumber, c);
    for (int i = 0; i < kItems; ++i) {
      SCOPED_TRACE(i);
      tap(itemButton(c, i));
      EXPECT_TRUE(worn(c, i));
      // From the second item on, this also shows that the one before it came off.
      EXPECT_EQ(wearing(c), 1);
    }
    // Four items were tapped, but the count rises by one per category: 1 after category 0, 6 after
    // category 5.
    EXPECT_EQ(GameManager::Instance().Counter, c + 1);
  }
  EXPECT_FALSE(room->BaseShirt->activeSelf());  // the last choice of category 2 replaced it
  // The cardigan chosen first went when category 2 took the place of the shirt.
  EXPECT_EQ(wearing(0), 0);
  EXPECT_FALSE(room->BaseTrouser->activeSelf());
  // Each category was tapped four times, yet its line appears once, in step with the count.
  for (const char* group : {"OverShirt", "Bottoms", "Dresses", "Shoes", "HairThings", "Necklaces"})
    EXPECT_EQ(log.count(std::string("Active") + group), 1) << group;

  ASSERT_TRUE(room->finalBtn->activeSelf());
  // The end buttons and the rainbow come half a second after the tap, so 0.6 s is just enough to
  // see them.
  tap("Next", 0.6f);
  EXPECT_TRUE(rt.find("EndButtons"));
  EXPECT_TRUE(room->RainBow->isPlaying());
}

TEST_F(DressScene, EveryItemLiesOnTheFigure) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (eng::Transform* layer : rt.find("Rosa")->transform().children()) {
    if (!layer->gameObject().activeSelf()) continue;  // what her look adds, hidden until worn
    const eng::Bounds b = layer->gameObject().getComponent<eng::SpriteRenderer>()->bounds();
    lo = glm::min(lo, b.min());
    hi = glm::max(hi, b.max());
  }
  const glm::vec3 slack(0.15f, 0.15f, 1.0f);  // the shoes stand a little wider than the feet
  for (const DressDetail& category : room->Collecins)
    for (eng::GameObject* item : category.CollectionOFITems) {
      const eng::Bounds b = item->getComponent<eng::SpriteRenderer>()->bounds();
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(b.min(), lo - slack)) &&
                  glm::all(glm::lessThanEqual(b.max(), hi + slack)))
          << item->name;
    }
}

}  // namespace
