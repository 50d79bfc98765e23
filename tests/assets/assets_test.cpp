// Checks the built assets against their sources: the catalogue names every source and nothing
// else, every PNG has the size and units its SVG asks for, the characters share one layout, and
// every sound and the font decode.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Both folders come from macros that the build has to define. Sources are looked up below kSource,
// and the files named by the catalogue below kBuilt.
const fs::path kSource = SALON_ASSETS_SOURCE;
const fs::path kBuilt = SALON_ASSETS_BUILT;

// Reads the bytes unchanged, which the sound header and the catalogue comparison need. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parsed once, on first use, and shared by all tests. The result is const, so [] cannot add a
// missing key, and callers must ask only for names that exist.
const nlohmann::json& catalogue() {
  static const nlohmann::json doc = nlohmann::json::parse(readFile(kSource / "catalogue.json"));
  return doc;
}

// Paths below dir (relative, '/'-separated, without the extension) of the files ending in ext.
std::set<std::string> sourcesUnder(const fs::path& dir, const std::string& ext) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().extension() != ext) continue;
    // generic_string() writes '/' on every platform, so "ui/a.svg" becomes "ui/a", the form the
    // catalogue uses.
    std::string rel = fs::relative(e.path(), dir).generic_string();
    names.insert(rel.substr(0, rel.size() - ext.size()));
  }
  return names;
}

std::set<std::string> catalogueNames(const std::string& kind) {
  std::set<std::string> names;
  for (const auto& [name, entry] : catalogue().at(kind).items()) names.insert(name);
  return names;
}

struct Size {
  double w = 0, h = 0;
};

// Reads width and height from the root element, which must lie within the first 600 bytes. Only
// digits and dots are accepted, so a value with a unit such as "10px" gives 0 x 0, as a missing
// file does.
Size svgSize(const std::string& sprite) {
  std::string head = readFile(kSource / "art" / (sprite + ".svg")).substr(0, 600);
  std::smatch w, h;
  // The backslash before the last quote is needed: a bracket followed directly by a quote would
  // end the raw string early.
  static const std::regex kWidth(R"(<svg[^>]*\bwidth="([\d.]+)\")");
  static const std::regex kHeight(R"(<svg[^>]*\bheight="([\d.]+)\")");
  if (!std::regex_search(head, w, kWidth) || !std::regex_search(head, h, kHeight)) return {};
  return {std::stod(w[1]), std::stod(h[1])};
}

// World art is rasterised at 2x unless its root element asks for data-zoom="z".
double svgZoom(const std::string& sprite) {
  std::string head = readFile(kSource / "art" / (sprite + ".svg")).substr(0, 600);
  std::smatch z;
  static const std::regex kZoom(R"(<svg[^>]*\bdata-zoom="([\d.]+)\")");
  return std::regex_search(head, z, kZoom) ? std::stod(z[1]) : 2.0;
}

bool isUi(const std::string& sprite) {
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for the prefix.
  return sprite.rfind("ui/", 0) == 0;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Returns null if the file cannot be loaded or converted. The conversion fixes the order of bytes
// in memory to R, G, B, A, which alphaAt depends on. The surface as loaded is freed on return, and
// the caller owns the converted one.
Surface loadPng(const std::string& sprite) {
  std::string file = catalogue()["sprite"][sprite]["file"];
  Surface raw(IMG_Load((kBuilt / file).string().c_str()));
  return Surface(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

uint8_t alphaAt(const SDL_Surface& s, int x, int y) {
  // Rows may be padded, so the step from one to the next is pitch and not width * 4. Row 0 is the
  // top of the picture, and x and y must lie inside it.
  const auto* row = static_cast<const uint8_t*>(s.pixels) + y * s.pitch;
  return row[x * 4 + 3];
}

}  // namespace

TEST(Catalogue, NamesEverySourceAndNothingElse) {
  // Comparing whole sets catches both a source without an entry and an entry without a source.
  EXPECT_EQ(catalogueNames("sprite"), sourcesUnder(kSource / "art", ".svg"));
  for (const auto& [name, entry] : catalogue()["sprite"].items())
    EXPECT_EQ(entry["file"], "art/" + name + ".png") << name;

  EXPECT_EQ(catalogueNames("audio"), sourcesUnder(kSource / "sounds", ".ogg"));
  for (const auto& [name, entry] : catalogue()["audio"].items())
    EXPECT_EQ(entry["file"], "sounds/" + name + ".ogg") << name;

  for (const auto& [name, entry] : catalogue()["font"].items())
    EXPECT_TRUE(fs::exists(kBuilt / entry["file"].get<std::string>())) << name;
  EXPECT_EQ(readFile(kBuilt / "catalogue.json"), readFile(kSource / "catalogue.json"));
}

TEST(Sprites, RasterSizeUnitsAndPivotFollowTheSource) {
  for (const auto& [name, entry] : catalogue()["sprite"].items()) {
    SCOPED_TRACE(name);
    // World art has zoom * 100 pixels to the unit. At the usual zoom of 2, an SVG 100 wide becomes
    // 200 pixels at 200 per unit, which is one unit. UI art keeps one pixel to the unit.
    const double zoom = isUi(name) ? 1 : svgZoom(name);
    EXPECT_NEAR(entry["ppu"].get<double>(), isUi(name) ? 1 : zoom * 100, 1e-3);
    // The pivot is a fraction of the picture's size, so both parts lie between 0 and 1.
    for (double p : entry["pivot"]) {
      EXPECT_GE(p, 0.0);
      EXPECT_LE(p, 1.0);
    }
    Size svg = svgSize(name);
    Surface png = loadPng(name);
    ASSERT_TRUE(png) << IMG_GetError();
    // Sizes may be fractional: 33.3 at zoom 2 is 66.6, which must come out as 67 pixels.
    EXPECT_EQ(png->w, std::lround(svg.w * zoom));
    EXPECT_EQ(png->h, std::lround(svg.h * zoom));
  }
}

TEST(Characters, ShareOneBodyAndFaceLayout) {
  const std::set<std::string> shared = {"body", "head", "eyes", "shirt", "trousers"};
  std::map<std::string, std::set<std::string>> layers;  // character -> layer names
  for (const auto& [name, entry] : catalogue()["sprite"].items()) {
    std::smatch m;
    static const std::regex kLayer("characters/([a-z]+)/(.+)");
    // "characters/lily/body" splits into the character "lily" and the layer "body". The folder
    // "shared" belongs to no character and is left out.
    if (std::regex_match(name, m, kLayer) && m[1] != "shared") layers[m[1]].insert(m[2]);
  }
  ASSERT_EQ(layers.size(), 4u);
  // The first character in alphabetical order is the yardstick for the rest. The ASSERT above
  // makes sure that there is one.
  const std::string first = layers.begin()->first;
  for (const auto& [character, names] : layers) {
    SCOPED_TRACE(character);
    EXPECT_EQ(names, layers[first]);
    // Every layer name must match, but only these layers need the same pivot and size too.
    for (const std::string& layer : shared) {
      const auto& mine = catalogue()["sprite"]["characters/" + character + "/" + layer];
      const auto& theirs = catalogue()["sprite"]["characters/" + first + "/" + layer];
      EXPECT_EQ(mine["pivot"], theirs["pivot"]) << layer;
      Size a = svgSize("characters/" + character + "/" + layer);
      Size b = svgSize("characters/" + first + "/" + layer);
      EXPECT_EQ(a.w, b.w) << layer;
      EXPECT_EQ(a.h, b.h) << layer;
    }
  }
}

// A strand turns about its pivot, so the pivot must sit on the drawn root at the top edge.
TEST(Characters, StrandsPivotOnTheirRoot) {
  for (const auto& [name, entry] : catalogue()["sprite"].items()) {
    if (name.find("/strand") == std::string::npos) continue;
    SCOPED_TRACE(name);
    const double px = entry["pivot"][0], py = entry["pivot"][1];
    EXPECT_DOUBLE_EQ(px, 0.5);
    EXPECT_GT(py, 0.9);
    Surface png = loadPng(name);
    ASSERT_TRUE(png);
    const int x = static_cast<int>(px * png->w);
    // The pivot counts from the bottom and picture rows from the top, hence 1 - py: a pivot of
    // 0.95 in a picture 200 high is row 10.
    const int y = static_cast<int>((1 - py) * png->h);
    // Four rows below the pivot the strand must be almost opaque, while the top row in the same
    // column must be clear.
    EXPECT_GT(alphaAt(*png, x, y + 4), 200);
    EXPECT_EQ(alphaAt(*png, x, 0), 0);
  }
}

// The mixer opens the device at 44.1 kHz; other rates lose the end of short chunks.
TEST(Sounds, AreMonoVorbisAt44100HzAndDecode) {
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  // The device has to be open before a sound is loaded, because Mix_LoadWAV converts each one to
  // the device's format.
  ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  for (const auto& [name, entry] : catalogue()["audio"].items()) {
    SCOPED_TRACE(name);
    const fs::path file = kBuilt / entry["file"].get<std::string>();
    const std::string bytes = readFile(file);
    // Finds the Vorbis identification header. Counted from its start, byte 11 is the number of
    // channels and bytes 12 to 15 are the sample rate, lowest byte first.
    const size_t id = bytes.find("\x01vorbis");
    ASSERT_NE(id, std::string::npos);
    ASSERT_GT(bytes.size(), id + 16);
    // The step through uint8_t keeps bytes above 127 positive where char is signed. 44100 is
    // 0xAC44, so its second byte is such a case.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(uint8_t(bytes[id + i])); };
    EXPECT_EQ(byte(11), 1u);
    EXPECT_EQ(byte(12) | byte(13) << 8 | byte(14) << 16 | byte(15) << 24, 44100u);
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    EXPECT_GT(chunk->alen, 0u);
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_Quit();
}

// The game loops the decoded clip, so a join that bends harder than the sound clicks once every
// time round: the second difference across the join may be at most 1.5 times the sharpest within
// 10 ms either side of it (or -60 dB, for a join in silence).
TEST(Sounds, LoopsJoinWithoutAClick) {
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  // Opened in mono with 16-bit samples, so that the decoded buffer is a plain array with one
  // int16_t for each moment.
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  int loops = 0;
  for (const auto& [name, entry] : catalogue()["audio"].items()) {
    if (name.rfind("loop_", 0) != 0 && name != "music_loop") continue;
    SCOPED_TRACE(name);
    ++loops;
    Mix_Chunk* chunk = Mix_LoadWAV((kBuilt / entry["file"].get<std::string>()).string().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const auto* x = reinterpret_cast<const int16_t*>(chunk->abuf);
    const long n = static_cast<long>(chunk->alen / sizeof(int16_t));
    // 441 samples are 10 ms at 44.1 kHz. The clip must be longer than two such stretches, so that
    // the ones at its start and end do not overlap.
    const long w = 441;
    ASSERT_GT(n, 2 * w);
    // The second difference at sample i, with indices wrapped round the clip: -1 becomes n - 1 and
    // n becomes 0, just as the loop plays. The samples 0, 100, 0 give 200.
    const auto bend = [&](long i) {
      const auto at = [&](long j) { return static_cast<long>(x[(j % n + n) % n]); };
      return std::labs(at(i - 1) - 2 * at(i) + at(i + 1));
    };
    long near = 0;
    // Starts at 1, so neither bend(0) nor bend(n - 1), the two that reach across the join, can
    // raise the limit they are measured against.
    for (long i = 1; i < w; ++i) near = std::max({near, bend(i), bend(n - 1 - i)});
    // With near at 100 the join may bend by 150. With near at 10 the limit would be 15, so the
    // floor of 33, about a thousandth of full scale, applies instead.
    EXPECT_LE(std::max(bend(0), bend(n - 1)), std::max(near * 3 / 2, 33L)) << "near " << near;
    Mix_FreeChunk(chunk);
  }
  // Without this the test would pass if no name matched and no loop was checked.
  EXPECT_GT(loops, 1);
  Mix_CloseAudio();
  SDL_Quit();
}

TEST(Font, Opens) {
  ASSERT_EQ(TTF_Init(), 0);
  const std::string file = catalogue()["font"]["comic"]["file"];
  TTF_Font* font = TTF_OpenFont((kBuilt / file).string().c_str(), 48);
  EXPECT_NE(font, nullptr) << TTF_GetError();
  // EXPECT lets the test go on after a failure, so the font may be null here.
  if (font) TTF_CloseFont(font);
  TTF_Quit();
}
