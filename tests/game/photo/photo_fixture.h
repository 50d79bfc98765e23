#pragma once
// The showcase and the album as the game ships them, in a headless window of a chosen size, with
// a preference folder (and so a photo folder) of each test's own, played with scripted input.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/picture_folder.h"
#include "engine/platform/png_writer.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "game/photo/photo_book.h"
#include "game/state/game_manager.h"
#include "tests/engine/platform/temp_folder.h"

namespace photo_test {

enum Build { Menu = 1, Selection = 2, Showcase = 8, Album = 9 };

struct PhotoFixture : ::testing::Test {
  void SetUp() override { start(540, 960); }
  void TearDown() override {
    salon::PhotoBook::instance().finishWriting();
    eng::Input::reset();
    render.reset();
    eng::Assets::instance().reset();
  }

  /// A fresh window of `w` x `h` over the same preference folder.
  void start(int w, int h) {
    salon::PhotoBook::instance().finishWriting();
    render.reset();
    rt.reset();
    rt = std::make_unique<eng::Runtime>();
    eng::Preferences::setFolder(prefs.path());
    eng::RenderOptions o;
    o.width = w;
    o.height = h;
    o.headless = true;
    o.software = true;
    eng::Screen::setSize(w, h);
    render = std::make_unique<eng::RenderSystem>(o);
    ASSERT_TRUE(render->ok());
    render->install(*rt);
    eng::Input::install(*rt);
    eng::Input::setWindowId(render->windowId());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(app::useAssetFolder(SALON_ASSETS));
    app::registerAllTypes();
    salon::GameManager::Instance() = salon::GameManager{};
    rt->setSceneLoader(eng::loadSceneFile);
    rt->setBuildList(eng::readBuildList(std::string(SALON_SCENES) + "/build.json"));
  }

  void open(int index) {
    ASSERT_TRUE(rt->loadSceneNow(index));
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (script) script->feed(rt->frameCount());
      rt->frame(1.0f / 60.0f);
    }
  }
  void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
  void play(const std::string& entry, int n) {
    std::string error;
    script = eng::InputScript::parse(
        "[{\"frame\": " + std::to_string(rt->frameCount()) + ", " + entry + "}]", error);
    ASSERT_TRUE(script) << error;
    frames(n);
    script.reset();
  }
  static std::string point(glm::vec2 p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
  }
  /// A tap: down on this frame, up on the next (the frame its button acts on), `after` more.
  void tap(const char* name, int after = 1) { play("\"tap\": " + point(centre(name)), 2 + after); }
  void backKey() { play("\"key\": \"escape\"", 3); }

  eng::GameObject& object(const std::string& n) {
    for (eng::GameObject* o : rt->objects())
      if (o->name == n) return *o;
    ADD_FAILURE() << "no object " << n;
    return *rt->objects().front();
  }
  bool active(const std::string& n) { return object(n).activeInHierarchy(); }
  template <class T>
  T& the(const std::string& n) {
    T* c = object(n).getComponent<T>();
    EXPECT_TRUE(c) << n;
    return *c;
  }
  /// Where an element's centre is drawn, in screen points (origin bottom-left, y up).
  glm::vec2 centre(const std::string& n) {
    glm::vec2 at{-1.0f};
    for (eng::GameObject* o : rt->objects())
      if (auto* canvas = o->getComponent<eng::Canvas>())
        canvas->forEachElement([&](eng::GameObject& e, const glm::mat4& m) {
          if (e.name == n && at.x < 0) at = glm::vec2(m[3]);
        });
    EXPECT_GE(at.x, 0.0f) << n << " is not shown";
    return {at.x, static_cast<float>(eng::Screen::height()) - at.y};
  }

  eng::PictureFolder photos() const { return salon::PhotoBook::instance().folder(); }
  /// A small photo of one colour in the folder, named as taken at `second` past a fixed time.
  std::string putPhoto(int second, std::uint8_t red = 200) {
    eng::RgbaImage image{12, 16, {}};
    for (int i = 0; i < 12 * 16; ++i) image.pixels.insert(image.pixels.end(), {red, 80, 160, 255});
    std::string why;
    const auto bytes = eng::PngWriter::encode(image, why);
    std::filesystem::create_directories(photos().dir());
    const std::string name =
        "20250314-10" + twoDigits(second / 60) + twoDigits(second % 60) + "-00.png";
    writeText(photos().path(name), std::string(bytes.begin(), bytes.end()));
    return name;
  }
  static std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
  }

  TempFolder prefs;
  eng::LogCapture log;
  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::RenderSystem> render;
  std::optional<eng::InputScript> script;
};

}  // namespace photo_test
