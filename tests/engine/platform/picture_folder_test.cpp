// The folder of pictures: which names count, in which order, and where a copy goes.

#include "engine/platform/picture_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "tests/engine/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope, and puts back what was there.
class Env {
 public:
  // The old value is copied into a string before the variable changes, because the pointer from
  // `getenv` may not survive `setenv`. The name is kept as a bare pointer and must outlive the
  // object; a literal does.
  Env(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // An empty optional means the variable was not set, which differs from being set to an empty
  // string, so it is removed again. Nested objects for one name unwind in reverse order, each
  // restoring what it found.
  ~Env() {
    if (was_)
      setenv(name_, was_->c_str(), 1);
    else
      unsetenv(name_);
  }
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

 private:
  const char* name_;
  std::optional<std::string> was_;
};

TEST(PictureFolder, ListsOnlyPictureNamesNewestFirst) {
  TempFolder dir;
  for (const char* name :
       {"20250101-090000-00.png", "20250314-101502-01.png", "20250314-101502-00.png",
        "20241231-235959-99.png", "20250314-101502-02.png.tmp", "picture.png",
        "2025031-101502-00.png", "20250314-101502-0a.png", "20250314-101502-00.PNG", "notes.txt"})
    writeText(dir.path() + name, "x");
  fs::create_directory(dir.path() + "sub");
  // The extra slash at the end must not change what is listed.
  const eng::PictureFolder folder(dir.path() + "/");
  EXPECT_EQ(folder.list(),
            (std::vector<std::string>{"20250314-101502-01.png", "20250314-101502-00.png",
                                      "20250101-090000-00.png", "20241231-235959-99.png"}));
  EXPECT_TRUE(eng::PictureFolder(dir.path() + "missing").list().empty());
  // A name is joined to the folder's path, so one holding a slash could lead elsewhere. Such names
  // fail even when a valid picture name is part of them.
  for (const char* name :
       {"../20250314-101502-01.png", "/20250314-101502-01.png", "", "20250314-101502-01.png/"})
    EXPECT_FALSE(eng::PictureFolder::isPictureName(name)) << name;
}

TEST(PictureFolder, NewNamesSortByTimeAndNeverRepeat) {
  TempFolder dir;
  const eng::PictureFolder folder(dir.path());
  auto tz = std::make_unique<Env>("TZ", "UTC");
  // The C library reads TZ again on this call, so it follows the change here and is repeated at
  // the end, after `tz.reset()` has put the old value back.
  tzset();
  const std::time_t when = 1741947302;  // 2025-03-14 10:15:02 UTC
  const std::string first = folder.newName(when);
  EXPECT_EQ(first, "20250314-101502-00.png");
  writeText(folder.path(first), "x");
  EXPECT_EQ(folder.newName(when), "20250314-101502-01.png");
  // Number 00 is taken by a file and 01 by the list of names passed in, so 02 is the first free
  // one.
  EXPECT_EQ(folder.newName(when, {"20250314-101502-01.png"}), "20250314-101502-02.png");
  EXPECT_GT(folder.newName(when + 1), folder.newName(when));
  std::vector<std::string> all;
  // Starts at 1 because 00 is already on disk; the loop takes the 99 names from 01 to 99.
  for (int i = 1; i < 100; ++i) all.push_back(folder.newName(when, all));
  EXPECT_EQ(all.back(), "20250314-101502-99.png");
  EXPECT_EQ(folder.newName(when, all), "") << "a hundred in one second are all there is";
  tz.reset();
  tzset();
}

TEST(PictureFolder, RemovesAndCopiesOnlyItsOwnPictures) {
  TempFolder dir;
  const eng::PictureFolder folder(dir.path() + "photos");
  std::string why;
  ASSERT_TRUE(folder.create(why)) << why;
  const std::string name = "20250314-101502-00.png";
  writeText(folder.path(name), "picture bytes");
  writeText(dir.path() + "secret", "not a picture");

  std::string where;
  {
    const Env pictures("XDG_PICTURES_DIR", (dir.path() + "Pictures").c_str());
    ASSERT_TRUE(folder.exportCopy(name, "Sparkle Salon", where, why)) << why;
    EXPECT_EQ(where, dir.path() + "Pictures/Sparkle Salon/" + name);
    EXPECT_EQ(readText(where), "picture bytes");
    // That path leads to a file that does exist, so the refusal comes from the name and not from a
    // missing file.
    EXPECT_FALSE(folder.exportCopy("../secret", "Sparkle Salon", where, why));
    EXPECT_EQ(why, "not a picture name");
  }
  {
    // Only an absolute path counts; a relative one would depend on where the game was started.
    const Env pictures("XDG_PICTURES_DIR", "Pictures");
    const Env home("HOME", (dir.path() + "home").c_str());
    ASSERT_TRUE(folder.exportCopy(name, "Sparkle Salon", where, why)) << why;
    EXPECT_EQ(where, dir.path() + "home/Pictures/Sparkle Salon/" + name);
    // Hides the HOME set just above while XDG_PICTURES_DIR is still relative, which leaves no
    // usable folder.
    const Env noHome("HOME", nullptr);
    EXPECT_FALSE(folder.exportCopy(name, "Sparkle Salon", where, why));
    EXPECT_EQ(why, "no pictures folder: neither XDG_PICTURES_DIR nor HOME is an absolute path");
  }

  EXPECT_FALSE(folder.remove("../secret", why));
  EXPECT_TRUE(fs::exists(dir.path() + "secret"));
  ASSERT_TRUE(folder.remove(name, why)) << why;
  EXPECT_TRUE(folder.list().empty());
  EXPECT_FALSE(folder.remove(name, why));
  EXPECT_EQ(why, "cannot remove " + folder.path(name) + ": no such file");

  writeText(dir.path() + "plain", "x");
  EXPECT_FALSE(eng::PictureFolder(dir.path() + "plain").create(why));
  // Compares only the start of the message, as the reason after it is not fixed here. A plain file
  // stands where the folder should go, so creation must fail.
  EXPECT_EQ(why.rfind("cannot create " + dir.path() + "plain/", 0), 0u) << why;
}

}  // namespace
