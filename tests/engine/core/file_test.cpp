/*
 * Checks that readFile returns a file's exact bytes, an empty string for an empty file, and no
 * value for a missing path or a folder.
 */
#include "engine/core/file.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/temp_folder.h"

namespace {

TEST(ReadFile, ReadsEveryByteAndNothingFromWhatIsNoReadableFile) {
  const TempFolder dir;
  std::string bytes;
  // Steps of 7 pass through all 256 byte values, since 7 and 256 share no factor.
  for (int i = 0; i < 40000; ++i) bytes += static_cast<char>(i * 7);  // NULs, "\r\n", past 16 KB
  writeText(dir.path() + "bytes", bytes);
  writeText(dir.path() + "empty", "");
  EXPECT_EQ(eng::readFile(dir.path() + "bytes"), bytes);
  EXPECT_EQ(eng::readFile(dir.path() + "empty"), "");
  EXPECT_EQ(eng::readFile(dir.path() + "missing"), std::nullopt);
  EXPECT_EQ(eng::readFile(dir.path()), std::nullopt);  // a folder
}

}  // namespace
