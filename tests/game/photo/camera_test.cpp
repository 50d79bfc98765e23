// The camera on the showcase: the tap's flash and shutter, the photo at its own size whatever the
// window's shape, the card that flies into the album, a full album, and a folder that will not
// take the photo.

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/platform/png_file.h"
#include "engine/ui/image.h"
#include "game/photo/photo_camera.h"
#include "game/stations/dress/final_scene.h"
#include "tests/game/photo/photo_fixture.h"

namespace photo_test {
namespace {

namespace fs = std::filesystem;

struct Camera : PhotoFixture {
  /// The showcase opened, her moment until the camera shows with the arrow, and a tap on it.
  void snap() {
    open(Showcase);
    seconds(salon::FinalScene::kButtonDelay + 0.2f);
    tap("Camera", 0);
  }
  /// The newest photo, once the one the camera is taking is taken and written.
  eng::RgbaImage newest() {
    seconds(salon::PhotoCamera::kHopUp + 0.05f);
    salon::PhotoBook::instance().finishWriting();
    const auto names = photos().list();
    eng::RgbaImage image;
    std::string why;
    EXPECT_FALSE(names.empty());
    if (!names.empty()) {
      EXPECT_TRUE(eng::decodePng(photos().path(names.front()), {}, 0, 0, image, why)) << why;
    }
    return image;
  }
  int files() {
    int n = 0;
    for (auto& e : fs::directory_iterator(photos().dir())) n += e.is_regular_file() ? 1 : 0;
    return n;
  }
};

TEST_F(Camera, FlashAndShutterOnTheTapThenTheCardFliesIntoTheAlbum) {
  snap();
  EXPECT_TRUE(active("Flash")) << "on the frame the tap lands";
  EXPECT_EQ(the<eng::Image>("Flash").color.w, 1.0f);
  EXPECT_TRUE(the<eng::AudioSource>("Shutter").isPlaying());
  EXPECT_FALSE(active("PhotoCard"));
  auto& camera = the<salon::PhotoCamera>("PhotoCamera");
  EXPECT_TRUE(camera.busy());
  tap("Camera", 0);  // a second tap while the first photo is under way changes nothing

  seconds(salon::PhotoCamera::kHopUp + 0.05f);
  EXPECT_TRUE(active("PhotoCard"));
  EXPECT_LT(the<eng::Image>("Flash").color.w, 1.0f);
  const glm::vec3 album = object("AlbumButton").transform().localScale;
  seconds(salon::PhotoCamera::kCardShown + salon::PhotoCamera::kFlight);
  EXPECT_FALSE(active("PhotoCard"));
  EXPECT_FALSE(active("Flash"));
  EXPECT_GT(object("AlbumButton").transform().localScale.x, album.x) << "it bounces as it lands";
  EXPECT_TRUE(the<eng::AudioSource>("PhotoLanding").isPlaying());
  EXPECT_FALSE(camera.busy());

  const eng::RgbaImage photo = newest();
  EXPECT_EQ(photo.width, salon::kPhotoWidth);
  EXPECT_EQ(photo.height, salon::kPhotoHeight);
  EXPECT_EQ(files(), 1);
  EXPECT_EQ(log.count("photo: kept "), 1);
}

TEST_F(Camera, ThePhotoIsTheSameWhateverTheWindowsShape) {
  snap();
  const eng::RgbaImage portrait = newest();
  fs::remove_all(photos().dir());
  start(1280, 720);
  snap();
  const eng::RgbaImage landscape = newest();
  ASSERT_EQ(landscape.width, portrait.width);
  ASSERT_EQ(landscape.height, portrait.height);
  // The same stage in the same frame: the window's shape and its camera fitting left out. What
  // moves on its own (confetti, the swinging spotlights) may stand a little elsewhere when the
  // window's events reach the two runs at other frames; a view of its own shape would move
  // nearly every pixel.
  std::size_t same = 0;
  for (std::size_t i = 0; i < portrait.pixels.size(); i += 4)
    same += std::abs(portrait.pixels[i] - landscape.pixels[i]) <= 2 &&
            std::abs(portrait.pixels[i + 1] - landscape.pixels[i + 1]) <= 2 &&
            std::abs(portrait.pixels[i + 2] - landscape.pixels[i + 2]) <= 2;
  const double share = static_cast<double>(same) / static_cast<double>(portrait.pixels.size() / 4);
  EXPECT_GT(share, 0.97) << share;
}

TEST_F(Camera, AFullAlbumShowsOnTheButtonAndTakesNoMorePhotos) {
  for (int i = 0; i < salon::kMaxPhotos; ++i) putPhoto(i);
  snap();
  EXPECT_EQ(the<eng::Image>("Camera").sprite->name, "ui/photo/camera_full");
  EXPECT_FALSE(active("Flash"));
  seconds(2.0f);
  EXPECT_EQ(files(), salon::kMaxPhotos);
  EXPECT_EQ(log.count("photo: the album is full (200 photos); a grown-up can make room in it"), 1);

  fs::remove(photos().path(photos().list().back()));  // a grown-up made room
  snap();
  EXPECT_EQ(the<eng::Image>("Camera").sprite->name, "ui/photo/camera");
  EXPECT_TRUE(active("Flash"));
  seconds(2.0f);
  EXPECT_EQ(files(), salon::kMaxPhotos);
  EXPECT_EQ(the<eng::Image>("Camera").sprite->name, "ui/photo/camera_full") << "full again";
}

// A disk that takes no more (a file size limit stands in for it: the write fails with EFBIG):
// the camera still flashes, one line says why, the card does not go into the album, and the
// photos kept before are all there, whole.
TEST_F(Camera, AFolderThatTakesNoMoreStillFlashesAndLosesNothingKept) {
  const std::string first = putPhoto(1, 10), second = putPhoto(2, 20);
  const std::string kept = readText(photos().path(first));
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit was{};
  getrlimit(RLIMIT_FSIZE, &was);
  rlimit small = was;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  snap();
  EXPECT_TRUE(active("Flash"));
  seconds(salon::PhotoCamera::kHopUp + 0.05f);
  salon::PhotoBook::instance().finishWriting();
  setrlimit(RLIMIT_FSIZE, &was);
  EXPECT_EQ(log.count("photo: not kept: cannot write "), 1);
  EXPECT_EQ(log.count("File too large; every photo kept before is still there"), 1);
  seconds(salon::PhotoCamera::kCardShown + salon::PhotoCamera::kFlight);
  EXPECT_FALSE(active("PhotoCard"));
  EXPECT_EQ(object("AlbumButton").transform().localScale.x, 1.0f) << "no landing";
  EXPECT_EQ(photos().list(), (std::vector<std::string>{second, first}));
  EXPECT_EQ(files(), 2) << "no temporary file is left";
  EXPECT_EQ(readText(photos().path(first)), kept);
}

// A photo folder that cannot even be made: the same, and the line comes at once.
TEST_F(Camera, APhotoFolderThatCannotBeMadeStillFlashes) {
  writeText(prefs.path() + "photos", "a file where the folder goes");
  snap();
  EXPECT_TRUE(active("Flash"));
  seconds(salon::PhotoCamera::kHopUp + 0.05f);
  EXPECT_EQ(log.count("photo: not kept: cannot create " + prefs.path() + "photos/"), 1);
  seconds(salon::PhotoCamera::kCardShown + salon::PhotoCamera::kFlight);
  EXPECT_FALSE(active("PhotoCard"));
  EXPECT_FALSE(the<salon::PhotoCamera>("PhotoCamera").busy());
  EXPECT_EQ(readText(prefs.path() + "photos"), "a file where the folder goes");
}

}  // namespace
}  // namespace photo_test
