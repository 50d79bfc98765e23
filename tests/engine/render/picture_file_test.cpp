// What the asset build writes into a picture (what its pixels cover) and how a load reads it
// back without decoding the picture.
#include "engine/render/picture_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/coverage.h"
#include "tests/engine/render/picture_file.h"

namespace eng {
namespace {

// A transparent margin, a half-transparent rim, an opaque middle.
Color32 panel(int x, int y) {
  // Steps to the nearest edge, 0 on the border; 31 and 19 are the last column and row of the 32 x
  // 20 picture the tests write. At (3, 10) it is 3, so alpha is 128; alpha 255 fills columns 5 to
  // 26 and rows 5 to 14.
  const int d = std::min({x, y, 31 - x, 19 - y});
  return {static_cast<std::uint8_t>(x * 8), 90, 200,
          static_cast<std::uint8_t>(d < 3   ? 0
                                    : d < 5 ? 128
                                            : 255)};
}

std::vector<std::uint8_t> readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement, and a load on the next line sees all the bytes.
void writeAll(const std::string& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST(TextureCoverage, TextRoundTripsAndWhatDoesNotFitThePictureIsRefused) {
  TextureCoverage c;
  c.opaqueRect = {3, 4, 10, 6};
  c.visible = {{0, 0, 32, 8}, {2, 8, 28, 12}};
  for (const TextureCoverage& want :
       {c, TextureCoverage{}, TextureCoverage{true, {0, 0, 32, 20}, {{0, 0, 32, 20}}}})
    EXPECT_EQ(TextureCoverage::decode(want.encode(32, 20), 32, 20), want);
  // The numbers are width, height, opaque flag, the four of the opaque rectangle, the count of
  // visible rectangles, then four for each. So in "0 30 0 5 5 0" the opaque rectangle would end at
  // column 35 of 32, and a count of 3 with one rectangle runs out of numbers.
  for (const char* bad :
       {"", "cover1 32 20 0 3 4 10 6 1 0 0 32 20 7", "cover2 32 20 0 0 0 0 0 0",
        "cover1 32 21 0 0 0 0 0 0", "cover1 32 20 2 0 0 0 0 0", "cover1 32 20 0 30 0 5 5 0",
        "cover1 32 20 0 0 0 0 0 1 0 0 0 4", "cover1 32 20 0 0 0 0 0 3 0 0 32 20",
        "cover1 32 20 0 0 0 0 0 -1", "cover1 32 20 0 0 0 0 0 99999999999999999999",
        "cover1 32 20 0 0 0 0 0", "cover1 32 20 0 0 0 0 0 0x", "cover1 32 20 0 0 0 0 0 0.0",
        "cover1 32 20 0 0 0 0 0 +-0", "cover1 32 20 0 0 0 0 0 - 0", "cover132 20 0 0 0 0 0 0",
        "cover1 0x20 20 0 0 0 0 0 0"})
    EXPECT_FALSE(TextureCoverage::decode(bad, 32, 20)) << bad;
  // Read as a C++ stream reads numbers: any whitespace, a sign, leading zeros.
  const TextureCoverage band{false, {}, {{1, 2, 3, 4}}};
  for (const char* good :
       {"cover1 32 20 0 0 0 0 0 1 1 2 3 4", "\tcover1\n32 20 0 0 0 0 0 1 1 2 3 4 \n",
        "cover1 32 20 +0 -0 0 0 0 1 +1 02 3 4"})
    EXPECT_EQ(TextureCoverage::decode(good, 32, 20), band) << good;
}

TEST(PictureFile, ALoadReadsTheCoverageFromTheFileAndDecodesOnlyAtUpload) {
  const std::string file = test::writePicture("covered", 32, 20, panel);
  int w = 0, h = 0;
  std::vector<std::uint8_t> before, after;
  ASSERT_EQ(decodePicture(file, w, h, before), "");
  const TextureCoverage measured = TextureCoverage::measure(before.data(), w, h);
  std::vector<std::uint8_t> png = readAll(file);
  // Two calls in a row: were the second to add a chunk instead of replacing the first, "stale"
  // could be what the header read finds.
  ASSERT_TRUE(setCoverageChunk(png, "stale"));
  ASSERT_TRUE(setCoverageChunk(png, measured.encode(w, h)));  // replaces it
  writeAll(file, png);

  PictureHeader header;
  ASSERT_TRUE(readPictureHeader(file, header));
  EXPECT_EQ(header.width, 32);
  EXPECT_EQ(header.height, 20);
  EXPECT_EQ(header.coverage, measured.encode(w, h));
  ASSERT_EQ(decodePicture(file, w, h, after), "");  // decoders skip the chunk
  EXPECT_EQ(after, before);

  const auto tex = Texture::load(file);
  ASSERT_TRUE(tex);
  EXPECT_FALSE(tex->holdsPixels());
  ASSERT_TRUE(tex->coverage());
  EXPECT_EQ(*tex->coverage(), measured);
  EXPECT_EQ(tex->pixels(), before);
}

TEST(PictureFile, ADamagedCoverageIsLoggedAndMeasuredInstead) {
  const std::string file = test::writePicture("damaged", 32, 20, panel);
  const std::vector<std::uint8_t> plain = readAll(file);
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_EQ(decodePicture(file, w, h, rgba), "");
  const TextureCoverage measured = TextureCoverage::measure(rgba.data(), w, h);
  struct Case {
    const char* what;
    std::string text;
    bool flipByte;  // the chunk's checksum no longer holds
    const char* logged;
  };
  for (const Case& c :
       {Case{"another size", TextureCoverage{}.encode(16, 20), false, "does not read"},
        Case{"nonsense", "cover1 and so on", false, "does not read"},
        Case{"checksum", measured.encode(32, 20), true, "damaged"}}) {
    std::vector<std::uint8_t> png = plain;
    ASSERT_TRUE(setCoverageChunk(png, c.text));
    // 8 bytes of PNG signature, 25 of IHDR (4 length, 4 type, 13 data, 4 checksum) and 8 of the
    // next chunk's length and type make 41, so this is the fourth byte of that chunk's data. It
    // relies on the coverage chunk standing right after IHDR.
    if (c.flipByte) png[8 + 25 + 8 + 3] ^= 1;  // inside the chunk's text
    writeAll(file, png);
    // New for each case, so that a line logged by an earlier one cannot satisfy the check.
    LogCapture log;
    const auto tex = Texture::load(file);
    ASSERT_TRUE(tex) << c.what;
    ASSERT_TRUE(tex->coverage()) << c.what;
    EXPECT_EQ(*tex->coverage(), measured) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what;
  }
  // Without its first byte the PNG signature is broken; the call has to refuse and leave the
  // length as it was.
  std::vector<std::uint8_t> notPng(plain.begin() + 1, plain.end());
  EXPECT_FALSE(setCoverageChunk(notPng, "x"));
  EXPECT_EQ(notPng.size(), plain.size() - 1);
}

}  // namespace
}  // namespace eng
