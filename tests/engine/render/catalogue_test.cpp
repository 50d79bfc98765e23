// Catalogue entries of the render kinds: a broken entry logs one line and loads nothing.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/reflect/assets.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite.h"

namespace eng {
namespace {

// Checks how catalogue text becomes sprites, textures, materials and meshes through the shared
// Assets registry. The fixture resets that registry around each test and puts in a 2 x 2 texture
// "white" that the sprite entries refer to. loadCatalogueText parses the JSON and succeeds even if
// an entry is malformed; the entry itself is judged at the first get<T>, which returns null and
// logs the reason. Only text that is not JSON fails at once.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::instance().reset();
    registerRenderAssets();
    Assets::instance().put("white", std::make_shared<Texture>(2, 2));
  }
  void TearDown() override { Assets::instance().reset(); }
};

TEST_F(Catalogue, AGoodSpriteTakesItsRectPivotAndScale) {
  // The rect is the right column of the 2 x 2 texture: x 1 plus width 1 ends exactly at the edge,
  // which still counts as inside.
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
  // Each value breaks one rule. 1e300 and 1e39 are beyond the largest float, about 3.4e38.
  // 4294967297 is 2^32 + 1, which would wrap to a valid width of 1 if cut to 32 bits. The rect [1,
  // 0, 2, 1] ends at x 3 in a texture 2 wide.
  const Case cases[] = {
      {"sprite", R"({"texture": "white", "ppu": 1e300})",
       "sprite x: \"ppu\": expected a number that fits a float, got 1e+300"},
      {"sprite", R"({"texture": "white", "ppu": 0})",
       "sprite x: \"ppu\": expected a number above 0"},
      {"sprite", R"({"texture": "white", "rect": [0, 0, 4294967297, 1]})",
       "sprite x: \"rect\": expected a whole number that fits 32 bits, got 4294967297"},
      {"sprite", R"({"texture": "white", "rect": [1, 0, 2, 1]})",
       "sprite x: \"rect\" lies outside its texture"},
      {"sprite", R"({"texture": "white", "pivot": "centre"})",
       "sprite x: \"pivot\": expected a list of 2 numbers"},
      {"sprite", "5", "sprite x: expected an entry {...}, got 5"},
      {"texture", R"({"file": 3})", "texture x: \"file\": expected a string, got 3"},
      {"material", R"({"color": [1, 1, 1, "a"]})",
       "material x: \"color\": expected a number that fits a float, got \"a\""},
      {"material", R"({"textures": 3})",
       "material x: \"textures\": expected {\"slot\": \"texture:name\"}"},
      {"mesh", R"({"quad": [1e39, 1]})",
       "mesh x: \"quad\": expected a number that fits a float, got 1e+39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Every case names its entry "x", so each starts from a fresh registry, with the kinds and
    // "white" put back before the text is loaded.
    Assets::instance().reset();
    registerRenderAssets();
    Assets::instance().put("white", std::make_shared<Texture>(2, 2));
    ASSERT_TRUE(Assets::instance().loadCatalogueText(std::string("{\"") + c.kind +
                                                     "\": {\"x\": " + c.entry + "}}"));
    // Capture starts after the catalogue is loaded, so the lines counted below come from the get
    // alone.
    LogCapture log;
    // get is typed at compile time, so the kind's name has to be mapped to its type by hand; !!
    // turns the pointer into a bool.
    const bool loaded = std::string(c.kind) == "sprite"    ? !!Assets::instance().get<Sprite>("x")
                        : std::string(c.kind) == "texture" ? !!Assets::instance().get<Texture>("x")
                        : std::string(c.kind) == "material"
                            ? !!Assets::instance().get<Material>("x")
                            : !!Assets::instance().get<Mesh>("x");
    EXPECT_FALSE(loaded);
    ASSERT_EQ(log.lines().size(), 2u);  // the entry's problem, then the catalogue's summary
    EXPECT_EQ(log.lines()[0].text, c.line);
  }
}

TEST_F(Catalogue, ACatalogueThatIsNotJsonIsRefusedWithItsReason) {
  LogCapture log;
  EXPECT_FALSE(Assets::instance().loadCatalogueText("{\"sprite\": ", "cat.json"));
  ASSERT_EQ(log.lines().size(), 1u);
  // rfind from position 0 yields 0 only if the line starts with this prefix; the parser's own
  // wording after it is left open.
  EXPECT_EQ(log.lines()[0].text.rfind("assets: cat.json: not valid JSON: ", 0), 0u);
}

}  // namespace
}  // namespace eng
