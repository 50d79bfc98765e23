// The album through its real scene: newest first, a page at a time, thumbnails one a frame, bad
// files left out with a line each, and what a grown-up does behind the gate.

#include <cstdlib>
#include <filesystem>

#include "engine/ui/image.h"
#include "game/photo/photo_album.h"
#include "tests/game/photo/photo_fixture.h"

namespace photo_test {
namespace {

namespace fs = std::filesystem;

struct AlbumTest : PhotoFixture {
  salon::PhotoAlbum& album() { return the<salon::PhotoAlbum>("PhotoAlbum"); }
  /// The sprite names the page's slots show, "" for a thumbnail; inactive slots left out.
  std::vector<std::string> slots() {
    // A slot still waiting for its picture shows the named placeholder, while a loaded thumbnail
    // has a sprite without a name. The list therefore tells both how many slots are in use and how
    // far loading has come.
    std::vector<std::string> out;
    for (eng::Image* slot : album().slots)
      if (slot->gameObject().activeInHierarchy()) out.push_back(slot->sprite->name);
    return out;
  }
};

TEST_F(AlbumTest, NewestFirstAPageAtATimeByArrowOrSwipe) {
  // Photos are made oldest first and each name goes in at the front, which gives the newest-first
  // order the album should have.
  std::vector<std::string> names;
  for (int i = 0; i < 6; ++i)
    names.insert(names.begin(), putPhoto(i, static_cast<std::uint8_t>(40 * i)));
  // Loaded directly and not through open(), which would run two frames and so have two thumbnails
  // ready before the placeholders are checked.
  ASSERT_TRUE(rt->loadSceneNow(Album));
  EXPECT_EQ(album().photos(), names);
  EXPECT_EQ(album().pages(), 2);
  EXPECT_EQ(slots(), (std::vector<std::string>(4, "ui/album/slot")));
  frames(2);
  EXPECT_EQ(slots(), (std::vector<std::string>{"", "", "ui/album/slot", "ui/album/slot"}))
      << "a thumbnail a frame";
  frames(2);
  EXPECT_EQ(slots(), (std::vector<std::string>(4, "")));
  // The newest first: its colour is the reddest.
  EXPECT_EQ(album().slots[0]->sprite->texture->getPixel(5, 5).r, 200);
  EXPECT_FALSE(active("PreviousPage"));
  EXPECT_FALSE(active("AlbumEmpty"));

  tap("NextPage");
  EXPECT_EQ(album().page(), 1);
  // Six photos at four to a page leave two for the second page; the slots without a photo are
  // inactive.
  EXPECT_EQ(slots().size(), 2u);
  EXPECT_TRUE(active("PreviousPage"));
  EXPECT_FALSE(active("NextPage"));
  const glm::vec2 middle = centre("AlbumPage");
  // The drag itself takes 8 frames; the other 4 leave room for the release to be handled.
  play("\"drag\": {\"from\": " + point(middle) + ", \"to\": " + point(middle + glm::vec2(200, 0)) +
           ", \"frames\": 8}",
       12);
  EXPECT_EQ(album().page(), 0) << "a swipe to the right turns back";
  // The drag goes 20 points across and 200 up, so it does have a sideways part, but one too small
  // to count.
  play("\"drag\": {\"from\": " + point(middle) + ", \"to\": " + point(middle + glm::vec2(20, 200)) +
           ", \"frames\": 8}",
       12);
  EXPECT_EQ(album().page(), 0) << "up and down is not a swipe";
  // A swipe that starts and ends on a thumbnail turns the page and opens nothing.
  const glm::vec2 first = centre("AlbumPhoto");
  // From 60 points right of the thumbnail's centre to 60 left of it: a swipe of 120 points to the
  // left, which turns forward.
  play("\"drag\": {\"from\": " + point(first + glm::vec2(60, 0)) +
           ", \"to\": " + point(first - glm::vec2(60, 0)) + ", \"frames\": 8}",
       12);
  EXPECT_EQ(album().page(), 1);
  EXPECT_FALSE(active("BigPhoto"));
}

TEST_F(AlbumTest, WhatIsNotAWholePhotoIsLeftOutWithOneLineEach) {
  const std::string good = putPhoto(1);
  const std::string older = putPhoto(0);
  // All four are newer than the good ones, so they would come first in the album if they were not
  // left out.
  const std::string truncated = putPhoto(2), text = putPhoto(3), huge = putPhoto(4),
                    damaged = putPhoto(5);
  std::string bytes = readText(photos().path(truncated));
  writeText(photos().path(truncated), bytes.substr(0, bytes.size() - 20));
  writeText(photos().path(text), "a note that only looks like a photo by its name");
  // Made longer without touching its start: 100 << 20 is 104857600 bytes, the number the log line
  // must give. The file still begins as a real PNG, so only its size can rule it out.
  fs::resize_file(photos().path(huge), std::uintmax_t{100} << 20);
  bytes = readText(photos().path(damaged));
  // The start and the end of the file stay as they were, and its length too, so it still looks
  // like a PNG; what goes wrong is the image data in between.
  for (std::size_t i = 41; i < bytes.size() - 16; ++i)
    bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  writeText(photos().path(damaged), bytes);
  // A folder can carry a photo's name too; it must be passed over with a line like the others.
  fs::create_directory(photos().path("20250314-100600-00.png"));
  // The name does not end as a photo's does, so it is ignored without a line, as the count of 0
  // below checks.
  writeText(photos().dir() + "20250314-100700-00.png.tmp", "a write that never finished");

  open(Album);
  // With the two frames that open() runs this makes six, enough for both good thumbnails at one a
  // frame.
  frames(4);
  EXPECT_EQ(album().photos(), (std::vector<std::string>{good, older}));
  EXPECT_EQ(slots(), (std::vector<std::string>{"", ""}));
  for (const auto& [name, why] :
       {std::pair{truncated, "truncated"}, std::pair{text, "not a PNG"},
        std::pair{huge, "104857600 bytes, more than"}, std::pair{damaged, "damaged image data"},
        std::pair{std::string("20250314-100600-00.png"), "not a regular file"}})
    EXPECT_EQ(log.count("album: " + name + ": " + why), 1) << name;
  EXPECT_EQ(log.count(".tmp"), 0);
  EXPECT_EQ(fs::file_size(photos().path(huge)), std::uintmax_t{100} << 20) << "nothing is removed";
}

TEST_F(AlbumTest, AnEmptyAlbumShowsItsPictureAndHomeLeadsBack) {
  open(Selection);
  tap("AlbumButton", 2);
  EXPECT_EQ(rt->activeScene().name, "album");
  EXPECT_TRUE(active("AlbumEmpty"));
  EXPECT_TRUE(slots().empty());
  EXPECT_FALSE(active("NextPage"));
  tap("Home", 2);
  EXPECT_EQ(rt->activeScene().name, "character_selection");
  // The album is opened a second time to check that the back key leads to the same place as the
  // Home button.
  tap("AlbumButton", 2);
  backKey();
  EXPECT_EQ(rt->activeScene().name, "character_selection");
}

TEST_F(AlbumTest, BehindTheGateAGrownUpCopiesOrDeletesThePhotoShown) {
  const std::string older = putPhoto(1), newer = putPhoto(2);
  const std::string pictures = prefs.path() + "Pictures";
  // Copies go to a folder inside the test's own preference folder, not to the real pictures of
  // whoever runs the test. The variable belongs to the whole process, so it is removed again once
  // the copy has been checked.
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  open(Album);
  frames(4);
  // All thumbnails share this name, and tap() takes the first one found that is shown: the first
  // slot, with the newest photo.
  tap("AlbumPhoto");
  ASSERT_TRUE(active("BigPhoto"));
  EXPECT_EQ(album().shown(), newer);
  EXPECT_FALSE(active("GrownUpPanel"));
  tap("GrownUp");
  ASSERT_TRUE(active("ParentalGate"));
  // Pressed without a release, so the hold goes on after the script has ended. 170 frames at 60 a
  // second are about 2.83 seconds, just short of the three needed.
  play("\"pointer\": \"down\", \"x\": " + std::to_string(centre("GrownUpHold").x) +
           ", \"y\": " + std::to_string(centre("GrownUpHold").y),
       170);
  EXPECT_FALSE(active("GrownUpPanel")) << "three seconds of holding, not less";
  // Now 185 frames in all, about 3.08 seconds; the panel has to open by the time the finger is
  // lifted.
  frames(15);
  play("\"pointer\": \"up\"", 2);
  EXPECT_FALSE(active("ParentalGate"));
  ASSERT_TRUE(active("GrownUpPanel"));

  tap("SaveCopy");
  // The copy keeps the photo's file name and is compared byte for byte. This has to come before
  // the delete below, which removes the original.
  EXPECT_EQ(readText(pictures + "/Sparkle Salon/" + newer), readText(photos().path(newer)));
  EXPECT_EQ(
      log.count("album: a copy of " + newer + " is in " + pictures + "/Sparkle Salon/" + newer), 1);
  EXPECT_TRUE(active("CopySaved"));
  seconds(salon::PhotoAlbum::kSavedShown);
  EXPECT_FALSE(active("CopySaved"));

  tap("DeletePhoto");
  EXPECT_FALSE(fs::exists(photos().path(newer)));
  EXPECT_EQ(log.count("album: deleted " + newer), 1);
  EXPECT_FALSE(active("BigPhoto"));
  // Deleting also takes the photo out of the album's list, without the scene being loaded again.
  EXPECT_EQ(album().photos(), std::vector<std::string>{older});
  EXPECT_TRUE(fs::exists(pictures + "/Sparkle Salon/" + newer)) << "the copy stays";
  unsetenv("XDG_PICTURES_DIR");

  // The back key closes what is on top, one at a time: gate, grown-up panel, big photo, album.
  tap("AlbumPhoto");
  tap("GrownUp");
  backKey();
  EXPECT_FALSE(active("ParentalGate"));
  EXPECT_TRUE(active("BigPhoto"));
  // The gate was closed before it was passed, so no grown-up panel lies in between and this press
  // reaches the big photo.
  backKey();
  EXPECT_FALSE(active("BigPhoto"));
  EXPECT_TRUE(fs::exists(photos().path(older)));
}

TEST_F(AlbumTest, APhotoStillBeingWrittenJoinsTheAlbumWhenItIsWritten) {
  putPhoto(1);
  // A photo of full size, four bytes to a pixel, all opaque white; it goes through the real saving
  // path, unlike the small files of putPhoto.
  eng::RgbaImage photo{
      salon::kPhotoWidth, salon::kPhotoHeight,
      std::vector<std::uint8_t>(std::size_t{salon::kPhotoWidth} * salon::kPhotoHeight * 4, 255)};
  salon::PhotoBook::instance().save(std::move(photo));
  // The album is opened before anything waits for the write, so the photo may not be on disk yet
  // when the album first looks. Waiting first would leave that case untested.
  open(Album);
  salon::PhotoBook::instance().finishWriting();
  frames(4);
  // Both entries are read by index next, so a shorter list has to stop the test here.
  ASSERT_EQ(album().photos().size(), 2u);
  EXPECT_GT(album().photos()[0], album().photos()[1]) << "the new one first";
  EXPECT_EQ(slots(), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace photo_test
