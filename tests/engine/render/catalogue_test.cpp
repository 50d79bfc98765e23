// Catalogue entries of the render kinds: a broken entry or file logs one line and loads nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.h"
#include "engine/reflect/assets.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/picture_file.h"

namespace eng {
namespace {

// Feeds catalogue text to the process-wide Assets registry, then checks what typed lookups return
// and which lines the log captured. The registry is shared state, so the fixture resets it around
// each test, and the looping tests reset it again for each case. Well-formed JSON loads
// successfully even when an entry in it is bad; the fault shows at the first get of that asset.
// That is why those tests start their LogCapture after loading and before getting.
class Catalogue : public ::testing::Test {
 protected:
  // "white" is put in directly, so sprites can name a texture with no file on disk. Its 2 x 2 size
  // is the bound that the rects below are measured against.
  void SetUp() override {
    Assets::instance().reset();
    registerRenderAssets();
    Assets::instance().put("white", std::make_shared<Texture>(2, 2));
  }
  void TearDown() override { Assets::instance().reset(); }
};

// The rect is the texture's right-hand column: x 1 plus width 1 reaches 2, exactly the edge, which
// is still inside.
TEST_F(Catalogue, AGoodSpriteTakesItsRectPivotAndScale) {
  ASSERT_TRUE(Assets::instance().loadCatalogueText(
      R"({"sprite": {"s": {"texture": "white", "rect": [1, 0, 1, 2], "pivot": [0.5, 0],
                           "ppu": 200}}})"));
  auto s = Assets::instance().get<Sprite>("s");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rect.x, 1);
  EXPECT_EQ(s->rect.h, 2);
  EXPECT_EQ(s->pivot, glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(s->pixelsPerUnit, 200.0f);
}

TEST_F(Catalogue, ABrokenEntryLogsOneLineAndLoadsNothing) {
  struct Case {
    const char* kind;
    const char* entry;
    std::string line;
  };
  // Each entry is valid JSON with one fault. 1e300 and 1e39 exceed the largest float, about
  // 3.4e38. 4294967297 is 2^32 + 1, so plain narrowing to 32 bits would turn it into a believable
  // width of 1. The rect [1, 0, 2, 1] ends at x 3 on a texture 2 wide.
  const Case cases[] = {
      {"sprite", R"({"texture": "white", "ppu": 1e300})",
       "\"ppu\": expected a number that fits a float, got 1e+300"},
      {"sprite", R"({"texture": "white", "ppu": 0})", "\"ppu\": expected a number above 0"},
      {"sprite", R"({"texture": "white", "rect": [0, 0, 4294967297, 1]})",
       "\"rect\": expected a whole number that fits 32 bits, got 4294967297"},
      {"sprite", R"({"texture": "white", "rect": [1, 0, 2, 1]})",
       "\"rect\" lies outside its texture"},
      {"sprite", R"({"texture": "white", "pivot": "centre"})",
       "\"pivot\": expected a list of 2 numbers"},
      {"sprite", "5", "expected an entry {...}, got 5"},
      {"sprite", R"({"ppu": 100})", "the entry names no \"file\" and no \"texture\""},
      {"texture", R"({"file": 3})", "\"file\": expected a string, got 3"},
      {"material", R"({"color": [1, 1, 1, "a"]})",
       "\"color\": expected a number that fits a float, got \"a\""},
      {"material", R"({"textures": 3})", "\"textures\": expected {\"slot\": \"texture:name\"}"},
      {"mesh", R"({"quad": [1e39, 1]})",
       "\"quad\": expected a number that fits a float, got 1e+39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Assets::instance().reset();
    registerRenderAssets();
    Assets::instance().put("white", std::make_shared<Texture>(2, 2));
    ASSERT_TRUE(Assets::instance().loadCatalogueText(std::string("{\"") + c.kind +
                                                     "\": {\"x\": " + c.entry + "}}"));
    LogCapture log;
    // The asset type is a template argument, so the kind's text has to be mapped to a type here; a
    // kind not named falls through to Mesh.
    const bool loaded = std::string(c.kind) == "sprite"    ? !!Assets::instance().get<Sprite>("x")
                        : std::string(c.kind) == "texture" ? !!Assets::instance().get<Texture>("x")
                        : std::string(c.kind) == "material"
                            ? !!Assets::instance().get<Material>("x")
                            : !!Assets::instance().get<Mesh>("x");
    EXPECT_FALSE(loaded);
    // Asserted, not merely expected, because the next line indexes the first entry. A failure here
    // also ends the test before the remaining cases.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, std::string("assets: ") + c.kind + ":x: " + c.line);
  }
}

// Each broken picture file gives one line that says what is wrong with it and where; from then
// on the asset is none without a read of its file or another line, even once the file is good
// again, and the scene loads that let go of unused assets do not forget it.
TEST_F(Catalogue, ABrokenPictureIsReportedOnceAsWhatItIs) {
  namespace fs = std::filesystem;
  const TempFolder dir;
  // The cases build their path as root + "/p", and the log must quote that same text, so the root
  // may not end in a slash.
  const std::string root = dir.path().substr(0, dir.path().size() - 1);  // without its '/'
  const std::string good = test::writePicture("catalogue_good", 2, 2, [](int, int) {
    return Color32{1, 2, 3, 255};
  });
  // Opening for both reading and writing keeps the copied bytes; writing alone would empty the
  // file. The length 4 is passed because the data starts with zero bytes. Height stays 2, hence
  // "20000 x 2" in the expected line.
  const auto tooLargePng = [&](const std::string& path) {
    fs::copy_file(good, path);
    std::fstream png(path, std::ios::in | std::ios::out | std::ios::binary);
    png.seekp(16);  // the header's width: 20000, big-endian
    png.write("\x00\x00\x4e\x20", 4);
  };
  const auto wideBmp = [](const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8193, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
  };
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> breakIt;
    std::string line;  // after `assets: sprite:p: `, with the path in quotes
  };
  // "@" stands for the file's path, filled in per case. The truncated file keeps 40 bytes, enough
  // for the PNG signature and header chunk (33 bytes), so its size is readable and only decoding
  // fails.
  const Case cases[] = {
      {"missing", [](const std::string&) {}, "missing \"@\""},
      {"a folder", [](const std::string& path) { fs::create_directory(path); },
       "unreadable \"@\": not a file"},
      {"text", [](const std::string& path) { writeText(path, "no picture here"); },
       "not an image \"@\""},
      {"too large, said by its header", tooLargePng,
       "too large \"@\": 20000 x 2 pixels, at most 8192 a side"},
      {"too large, once decoded", wideBmp, "too large \"@\": 8193 x 1 pixels, at most 8192 a side"},
      {"truncated", [&](const std::string& path) { writeText(path, readText(good).substr(0, 40)); },
       "cannot decode \"@\": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Assets& assets = Assets::instance();
    assets.reset();
    registerRenderAssets();
    assets.setRoot(root);
    const std::string path = root + "/p";
    // The previous case may have left a file or a folder here; removing a path that does not exist
    // is harmless.
    fs::remove_all(path);
    c.breakIt(path);
    // Sprite p reads the file itself, while q and r go through texture p, which reads the same
    // file.
    ASSERT_TRUE(assets.loadCatalogueText(
        R"({"sprite": {"p": {"file": "p"}, "q": {"texture": "p"}, "r": {"texture": "p"}},
                                            "texture": {"p": {"file": "p"}}})"));
    // One capture spans the whole case, so the counts add up: 1 after sprite p, still 1 after its
    // retry, 2 after q and r.
    LogCapture log;
    EXPECT_EQ(assets.get<Sprite>("p"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    std::string line = "assets: sprite:p: " + c.line;
    line.replace(line.find('@'), 1, path);
    // Only the start is compared, since the decoding case's line goes on with a reason not spelled
    // out here.
    EXPECT_EQ(log.lines()[0].text.substr(0, line.size()), line);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);

    fs::remove_all(path);
    fs::copy_file(good, path);
    assets.releaseUnused();
    EXPECT_EQ(assets.get<Sprite>("p"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    // Sprites of a broken texture entry: the texture's one line, none of their own.
    fs::remove_all(path);
    // Texture p has not been asked for yet, so the file must be broken again for its first load to
    // fail.
    c.breakIt(path);
    EXPECT_EQ(assets.get<Sprite>("q"), nullptr);
    EXPECT_EQ(assets.get<Sprite>("q"), nullptr);
    EXPECT_EQ(assets.get<Sprite>("r"), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].text.rfind("assets: texture:p: ", 0), 0u) << log.lines()[1].text;
  }
}

TEST_F(Catalogue, ACatalogueThatIsNotJsonIsRefusedWithItsReason) {
  LogCapture log;
  // The text stops after a key, so the load itself fails and logs, which is why the capture starts
  // first here. The second argument is the name the line reports.
  EXPECT_FALSE(Assets::instance().loadCatalogueText("{\"sprite\": ", "cat.json"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text.rfind("assets: cat.json: not valid JSON: ", 0), 0u);
}

}  // namespace
}  // namespace eng
