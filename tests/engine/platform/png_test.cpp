// The PNG reader and writer: what a file says of itself is checked before it is decoded, and
// every picture handed to the writer ends as a whole file that decodes to the same pixels.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/png_file.h"
#include "engine/platform/png_writer.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A w x h picture: each pixel's colour from its place, so a wrong row or column shows.
eng::RgbaImage pattern(int w, int h, std::uint8_t alpha = 255) {
  // Pixels are appended row by row, four bytes each in the order red, green, blue, alpha, so the
  // pixel at x, y starts at (y * w + x) * 4. The casts wrap at 256: in a picture 40 wide, x 13
  // gives 260, stored as 4.
  eng::RgbaImage image{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.pixels.insert(image.pixels.end(),
                          {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                           static_cast<std::uint8_t>(100 + x + y), alpha});
  return image;
}

// Encodes in memory and hands the bytes back as a string, so that the tests can cut, insert and
// flip bytes before writing them to disk. An empty result means the encoder refused, and its
// reason is shown.
std::string pngBytes(const eng::RgbaImage& image) {
  std::string why;
  const std::vector<std::uint8_t> bytes = eng::PngWriter::encode(image, why);
  EXPECT_FALSE(bytes.empty()) << why;
  return std::string(bytes.begin(), bytes.end());
}

// Sets a big-endian number into a header and mends the IHDR CRC after it, so that only the
// number is wrong.
std::string withSize(std::string png, std::uint32_t w, std::uint32_t h) {
  // Width and height sit at offsets 16 and 20: 8 bytes of signature, 4 of chunk length and 4 of
  // chunk type come before them. The highest byte goes first, so 50000 (0xc350) is written as 00
  // 00 c3 50.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  // The CRC-32 that PNG uses, worked out bit by bit. It covers the chunk's type and its 13 data
  // bytes, offsets 12 to 28, but not the length before them.
  std::uint32_t c = 0xffffffffu;
  for (int i = 12; i < 29; ++i) {
    c ^= static_cast<std::uint8_t>(png[i]);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xffffffffu;
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(c >> (24 - 8 * i));
  return png;
}

// Each case builds one path in its own way and names the exact message expected. readPngInfo and
// decodePng must then agree on whether the path is accepted, so neither can be stricter than the
// other on these cases.
TEST(PngFile, RefusesEachBadFileForItsReason) {
  TempFolder dir;
  const std::string good = pngBytes(pattern(6, 4));
  const eng::PngLimits limits;
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::string why;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"a picture", [&](const std::string& p) { writeText(p, good); }, ""},
      {"text", [](const std::string& p) { writeText(p, "hello, this is not a picture at all"); },
       "not a PNG"},
      {"empty", [](const std::string& p) { writeText(p, ""); }, "not a PNG"},
      {"cut short", [&](const std::string& p) { writeText(p, good.substr(0, good.size() / 2)); },
       "truncated"},
      {"only its signature", [&](const std::string& p) { writeText(p, good.substr(0, 8)); },
       "truncated"},
      {"header changed",
       [&](const std::string& p) {
         std::string bad = good;
         // Byte 17 counts 65536s, so the width goes from 6 to 65542. The stale CRC must be
         // reported and not the odd size, which means that the checksum is looked at before the
         // numbers it protects.
         bad[17] = static_cast<char>(bad[17] ^ 1);  // the width, without mending the CRC
         writeText(p, bad);
       },
       "damaged header"},
      {"50000 x 50000 pixels in a small file",
       [&](const std::string& p) { writeText(p, withSize(good, 50000, 50000)); },
       "50000 x 50000 pixels, more than a picture may have"},
      {"4096 x 4096: each side allowed, not the area",
       [&](const std::string& p) { writeText(p, withSize(good, 4096, 4096)); },
       "4096 x 4096 pixels, more than a picture may have"},
      {"100 MB",
       [&](const std::string& p) {
         writeText(p, good);
         // 100 << 20 is the 104857600 of the message. The front of the file is still a good
         // picture, and the expected reason is the size, not the end that is now all zeros.
         fs::resize_file(p, std::uintmax_t{100} << 20);  // sparse: nothing is written
       },
       "104857600 bytes, more than the 33554432 bytes a picture may have"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
      {"a link to a picture",
       [&](const std::string& p) {
         // The link leads to a whole picture, so the refusal can only come from the link itself
         // and not from what it points at.
         writeText(p + ".real", good);
         fs::create_symlink(p + ".real", p);
       },
       "not a regular file"},
      {"missing", [](const std::string&) {}, "cannot read: No such file or directory"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A number per case keeps the paths apart, so a folder or link left by one case can't get in
    // the way of the next.
    const std::string path = dir.path() + std::to_string(n++) + ".png";
    c.make(path);
    eng::PngInfo info;
    std::string why;
    const bool ok = eng::readPngInfo(path, limits, info, why);
    EXPECT_EQ(ok, c.why.empty());
    EXPECT_EQ(why, c.why);
    if (ok) {
      EXPECT_EQ(info.width, 6);
      EXPECT_EQ(info.height, 4);
      EXPECT_EQ(info.bytes, good.size());
    }
    eng::RgbaImage image;
    // A minimum of 0 x 0 asks for no shrinking.
    EXPECT_EQ(eng::decodePng(path, limits, 0, 0, image, why), ok);
  }
}

// Whole at both ends, damaged between: refused when decoded, quickly, from a file or from bytes.
TEST(PngFile, DamageBetweenHeaderAndEndIsRefusedWhenDecoded) {
  TempFolder dir;
  const std::string good = pngBytes(pattern(40, 30));
  std::string scrambled = good;
  // IHDR ends at offset 33, and the next chunk's length and type take 8 more bytes, so 45 lies
  // inside that chunk's data. Stopping 20 bytes early spares the closing 12-byte IEND and the CRC
  // before it.
  for (std::size_t i = 45; i < good.size() - 20; i += 7)
    scrambled[i] = static_cast<char>(~scrambled[i]);
  std::string longChunk = good;  // the first chunk after IHDR says it runs on for 1.6 GB
  // Offset 33 holds the length of the chunk after IHDR. With 0x60 0xf6 as its top bytes it claims
  // at least 1626734592 bytes, far past the end of the file.
  longChunk[33] = 0x60;
  longChunk[34] = static_cast<char>(0xf6);
  std::string endTooSoon = good;  // an IEND before the end: the rest is not the picture's
  // The last 12 bytes are a complete IEND: length 0, type and CRC. The copy is therefore valid in
  // itself and only its place is wrong.
  endTooSoon.insert(33, good.substr(good.size() - 12));
  for (const auto& [bad, reason] :
       {std::pair{scrambled, "damaged image data"}, std::pair{longChunk, "damaged chunks"},
        std::pair{endTooSoon, "damaged chunks"}}) {
    SCOPED_TRACE(reason);
    const std::string path = dir.path() + "bad.png";
    writeText(path, bad);
    eng::PngInfo info;
    std::string why;
    EXPECT_TRUE(eng::readPngInfo(path, {}, info, why)) << "its header and end are whole";
    eng::RgbaImage image;
    EXPECT_FALSE(eng::decodePng(path, {}, 0, 0, image, why));
    // rfind with position 0 tests for a prefix, so the message may go on with details after the
    // reason.
    EXPECT_EQ(why.rfind(reason, 0), 0u) << why;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(bad.data());
    EXPECT_FALSE(eng::decodePngBytes(bytes, bad.size(), {}, 0, 0, image, why));
    EXPECT_EQ(why.rfind(reason, 0), 0u) << why;
  }
}

// The picture is 9 x 7 and sizes round down. For a minimum of 4 x 3, factor 2 gives 4 x 3, while
// factor 3 would give 3 x 2 and is too small. For 1 x 1, factor 7 still leaves one row, but 8
// would leave none.
TEST(PngFile, DecodesShrunkByTheLargestWholeFactorThatKeepsTheMinimum) {
  TempFolder dir;
  const eng::RgbaImage full = pattern(9, 7);
  const std::string path = dir.path() + "p.png";
  writeText(path, pngBytes(full));
  struct Case {
    int minW, minH, factor;
  };
  for (const Case c :
       {Case{0, 0, 1}, Case{9, 7, 1}, Case{4, 3, 2}, Case{3, 3, 2}, Case{2, 2, 3}, Case{1, 1, 7}}) {
    SCOPED_TRACE(std::to_string(c.minW) + " x " + std::to_string(c.minH));
    eng::RgbaImage got;
    std::string why;
    ASSERT_TRUE(eng::decodePng(path, {}, c.minW, c.minH, got, why)) << why;
    EXPECT_EQ(got.width, 9 / c.factor);
    EXPECT_EQ(got.height, 7 / c.factor);
    EXPECT_EQ(got.pixels, eng::shrinkImage(full, c.factor).pixels);
  }
  // A block's pixels are averaged: the top-left 2 x 2 block of the pattern.
  const eng::RgbaImage half = eng::shrinkImage(full, 2);
  EXPECT_EQ(half.pixels[0], 10);   // x 0 and 1: 0 and 20
  EXPECT_EQ(half.pixels[1], 15);   // y 0 and 1: 0 and 30
  EXPECT_EQ(half.pixels[2], 101);  // 100, 101, 101, 102
  EXPECT_EQ(half.pixels[3], 255);
}

TEST(PngWriter, EveryPictureHandedOverEndsAsAWholeFileInOrder) {
  TempFolder dir;
  std::vector<eng::RgbaImage> images = {pattern(5, 3), pattern(4, 4, 128), pattern(1, 1)};
  std::vector<std::uint64_t> jobs;
  {
    // The inner scope ends the writer before the files are read back, which is what gets last.png
    // finished without a waitIdle.
    eng::PngWriter writer;
    for (std::size_t i = 0; i < images.size(); ++i)
      jobs.push_back(writer.write(dir.path() + std::to_string(i) + ".png", images[i]));
    // This must hold however quickly the writing goes, so a finished job has to count as pending
    // until takeFinished collects it.
    EXPECT_EQ(writer.pending(), 3);
    ASSERT_TRUE(writer.waitIdle());
    const auto done = writer.takeFinished();
    ASSERT_EQ(done.size(), 3u);
    for (std::size_t i = 0; i < done.size(); ++i) {
      EXPECT_EQ(done[i].job, jobs[i]);
      EXPECT_TRUE(done[i].ok) << done[i].why;
      EXPECT_EQ(done[i].path, dir.path() + std::to_string(i) + ".png");
    }
    EXPECT_EQ(writer.pending(), 0);
    // Handed over and at once forgotten: the writer's end still writes it.
    writer.write(dir.path() + "last.png", pattern(3, 2));
  }
  // Added only now, so that index 3 lines up with last.png in the loop below.
  images.push_back(pattern(3, 2));
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
  EXPECT_EQ(names.size(), 4u) << "no temporary file is left";
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::string name = i < 3 ? std::to_string(i) + ".png" : "last.png";
    eng::RgbaImage back;
    std::string why;
    ASSERT_TRUE(eng::decodePng(dir.path() + name, {}, 0, 0, back, why)) << name << ": " << why;
    // The picture with alpha 128 must come back with its colours untouched, so they can't be
    // multiplied by alpha on the way.
    EXPECT_EQ(back.pixels, images[i].pixels) << name;
  }
}

// Both jobs go through one writer, so the failure of the first must not stop the second.
TEST(PngWriter, AFolderThatCannotBeWrittenIsReportedAndWhatWasThereStays) {
  TempFolder dir;
  writeText(dir.path() + "photos", "a file where the folder should be");
  eng::PngWriter writer;
  writer.write(dir.path() + "photos/a.png", pattern(2, 2));
  writer.write(dir.path() + "photos", pattern(2, 2));  // a file that is there, over a file
  ASSERT_TRUE(writer.waitIdle());
  const auto done = writer.takeFinished();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_FALSE(done[0].ok);
  EXPECT_EQ(done[0].why, "cannot write " + dir.path() + "photos/a.png: Not a directory");
  EXPECT_TRUE(done[1].ok) << "a plain path is written as asked";
  // The path held plain text before, so a readable header here shows that the picture has replaced
  // it.
  eng::PngInfo info;
  std::string why;
  EXPECT_TRUE(eng::readPngInfo(dir.path() + "photos", {}, info, why)) << why;

  // A picture without pixels still yields a result with a reason, and no file is created for it.
  eng::PngWriter empty;
  empty.write(dir.path() + "none.png", eng::RgbaImage{});
  ASSERT_TRUE(empty.waitIdle());
  const auto refused = empty.takeFinished();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_FALSE(refused[0].ok);
  EXPECT_EQ(refused[0].why, "no picture to write");
  EXPECT_FALSE(fs::exists(dir.path() + "none.png"));
}

}  // namespace
