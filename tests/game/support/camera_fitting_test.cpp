#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/platform/preferences.h"
#include "game/support/camera_properties_check.h"

using namespace salon;

namespace {

struct CameraFitting : ::testing::Test {
  // The test's name in the path keeps tests that run side by side from reading each other's stored
  // size.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("salon_camfit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  eng::LogCapture log;
  eng::Runtime rt;
  eng::Camera* cam = nullptr;
  CameraPropertiesCheck* fit = nullptr;

  void SetUp() override {
    // Cleared before use as well as after, since a run that broke off could leave a stored size
    // that would be applied instead of measured.
    std::filesystem::remove_all(dir);
    eng::Preferences::setFolder(dir.string());
    eng::Screen::setSize(540, 960);
    auto& camObject = rt.createObject("Main Camera");
    camObject.transform().localPosition = {0, 0, -10};
    cam = &camObject.addComponent<eng::Camera>();
    fit = &rt.createObject("fit").addComponent<CameraPropertiesCheck>();
    fit->mainCam = cam;
    fit->leftSide = &rt.createObject("left");
    fit->rightSide = &rt.createObject("right");
    CameraPropertiesCheck::cameraSize = 0.0f;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  float width() const { return 2.0f * cam->orthographicSize * cam->aspect(); }
  // One frame is enough, because the whole search runs inside it; the given size is only where the
  // search starts.
  float fitFrom(float size) {
    cam->orthographicSize = size;
    rt.frame(1.0f / 60.0f);
    return cam->orthographicSize;
  }
};

TEST_F(CameraFitting, GrowingFromTooSmallSettlesJustUnderTheTargetAndStoresIt) {
  // Size 5 shows a width of 5.625. Growing stops just before 10 is passed, so the result is under
  // the target, yet 0.011 more would exceed it.
  const float size = fitFrom(5.0f);
  EXPECT_LT(width(), 10.0f);
  EXPECT_GT(2.0f * (size + 0.011f) * cam->aspect(), 10.0f);
  EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("CameraSize"), size);
  EXPECT_FLOAT_EQ(CameraPropertiesCheck::cameraSize, size);
  EXPECT_TRUE(log.contains("Setting Player Pref"));
  EXPECT_EQ(log.lines().size(), 1u);  // only the shrinking search logs widths
}

TEST_F(CameraFitting, ShrinkingFromTooLargeSettlesJustOverTheTargetLoggingEachWidth) {
  // Size 10 shows 11.25, so about 1.11 has to come off in small steps, each logging a width; that
  // is where the more than 100 lines come from.
  const float size = fitFrom(10.0f);
  EXPECT_GT(width(), 10.0f);
  EXPECT_LT(2.0f * (size - 0.011f) * cam->aspect(), 10.0f);
  EXPECT_GT(log.lines().size(), 100u);
  EXPECT_EQ(log.lines().back().text, "Setting Player Pref");
}

TEST_F(CameraFitting, ExactWidthIsStoredUnchanged) {
  // The aspect is exactly 0.5, so 2 x 10 x 0.5 is already 10 and neither search has to move.
  eng::Screen::setSize(1000, 2000);
  EXPECT_FLOAT_EQ(fitFrom(10.0f), 10.0f);
  EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("CameraSize"), 10.0f);
}

// The whole 10 x 17.78 play area shows on every shape, and fills the screen one way.
TEST_F(CameraFitting, EveryScreenShapeShowsTheWholePlayArea) {
  // Screens no wider than 10 : 17.78 are limited by width, the others by height. At 768 x 1024 a
  // width fit would be size 6.67 and show only 13.3 of the height, so the height decides and the
  // width has room to spare.
  const struct {
    int w, h;
    bool widthFills;
  } shapes[] = {{540, 960, true},   {768, 1024, false}, {540, 1200, true},  {540, 1260, true},
                {1280, 720, false}, {1680, 720, false}, {1000, 1000, false}};
  for (const auto& s : shapes) {
    eng::Preferences::instance().setFloat("CameraSize", 0.0f);  // a first launch on each
    eng::Screen::setSize(s.w, s.h);
    const float size = fitFrom(8.0f);
    const float w = width(), h = 2.0f * size;
    // A size short by 0.011 loses 0.022 of height, and of width 0.022 times the aspect.
    const float slack = 2.0f * 0.011f;  // the growing search stops within a step under
    EXPECT_GE(w, 10.0f - slack * cam->aspect()) << s.w << "x" << s.h;
    EXPECT_GE(h, CameraPropertiesCheck::kPlayHeight - slack) << s.w << "x" << s.h;
    EXPECT_NEAR(s.widthFills ? w : h, s.widthFills ? 10.0f : CameraPropertiesCheck::kPlayHeight,
                0.03f)
        << s.w << "x" << s.h;
  }
}

TEST_F(CameraFitting, AStoredSizeIsAppliedWithoutMeasuringEvenOnAnotherScreenShape) {
  // At 9.5 a square screen shows 19 x 19, which covers the play area, so the stored size stands
  // although it fills neither side.
  eng::Preferences::instance().setFloat("CameraSize", 9.5f);
  eng::Screen::setSize(1080, 1080);
  EXPECT_FLOAT_EQ(fitFrom(3.0f), 9.5f);
  EXPECT_TRUE(log.contains("Getting Player Pref"));
  EXPECT_EQ(fit->leftSide->transform().position(), glm::vec3(0.0f));  // markers not placed
}

TEST_F(CameraFitting, AStoredSizeThatFitsNoScreenIsMeasuredAgain) {
  // A test of the sign alone would let the last two through: they are positive, but far too small
  // and far too large for a camera.
  for (float stored : {-5.0f, 1e-30f, 1e30f}) {
    SCOPED_TRACE(stored);
    eng::Preferences::instance().setFloat("CameraSize", stored);
    log.clear();
    const float size = fitFrom(5.0f);
    EXPECT_TRUE(log.contains("fits no screen; measuring again"));
    EXPECT_TRUE(log.contains("Setting Player Pref"));
    EXPECT_LT(width(), 10.0f);
    EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("CameraSize"), size);
    auto* next = &rt.createObject("fit").addComponent<CameraPropertiesCheck>();  // a new start
    next->mainCam = cam;
    next->leftSide = fit->leftSide;
    next->rightSide = fit->rightSide;
    fit = next;
  }
}

TEST_F(CameraFitting, AStoredSizeThatWouldCutThePlayAreaIsMeasuredAgain) {
  // On this 540 x 960 screen 6.67 shows only 7.5 x 13.3, so both sides would be cut.
  eng::Preferences::instance().setFloat("CameraSize", 6.67f);  // a 3:4 screen's width fit
  const float size = fitFrom(6.67f);
  EXPECT_NEAR(width(), 10.0f, 0.03f);
  EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("CameraSize"), size);
  EXPECT_TRUE(log.contains("Setting Player Pref"));
}

TEST_F(CameraFitting, AWindowThatChangesShapeIsFittedAgainWhenThePlayAreaWouldBeCut) {
  fitFrom(8.0f);
  // The first fit, about 8.89, would show only 7.6 of the width here; the size has to grow to
  // about 11.67.
  eng::Screen::setSize(540, 1260);  // taller: the width would be cut
  rt.frame(1.0f / 60.0f);
  EXPECT_NEAR(width(), 10.0f, 0.03f);
  const float tall = cam->orthographicSize;
  // The tall fit shows about 23 units of height here, more than needed. A size that cuts nothing
  // is left alone, not shrunk back.
  eng::Screen::setSize(1280, 720);  // landscape: the tall fit still shows all of it
  rt.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, tall);
}

// The search gives up on a camera that does not respond (the scene's fault: an error) and on a
// screen that needs a size too many steps away (a warning); either keeps the scene's size, and
// each is one line for a screen size however many scenes start on it.
TEST_F(CameraFitting, ASearchThatCannotSettleKeepsTheSceneSizeWithOneLineAScreenSize) {
  const struct {
    const char* name;
    int w, h;
    bool markersApart;
    eng::LogLevel level;
    std::string line;
  } cases[] = {
      {"a width that never follows the size", 540, 960, false, eng::LogLevel::Error,
       "CameraPropertiesCheck: the visible width does not follow the camera size on a 540 x 960 "
       "screen; keeping the scene's size"},
      {"a screen a pixel across", 1, 2048, true, eng::LogLevel::Warning,
       "CameraPropertiesCheck: a 1 x 2048 screen needs a camera size beyond the search; keeping "
       "the scene's size"},
  };
  fit->setEnabled(false);  // each start below is a fit of its own
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Screen::setSize(c.w, c.h);
    log.clear();
    for (int start = 0; start < 2; ++start) {  // two scenes start on the same screen
      auto& next = rt.createObject("fit").addComponent<CameraPropertiesCheck>();
      next.mainCam = cam;
      next.leftSide = fit->leftSide;
      next.rightSide = c.markersApart ? fit->rightSide : fit->leftSide;  // one object: width 0
      EXPECT_FLOAT_EQ(fitFrom(4.0f), 4.0f);
      next.setEnabled(false);
    }
    EXPECT_FALSE(eng::Preferences::instance().hasKey("CameraSize"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, c.level);
    EXPECT_EQ(log.lines()[0].text, "fit: " + c.line);
  }
}

}  // namespace
