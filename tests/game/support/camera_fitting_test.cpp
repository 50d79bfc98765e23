#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/platform/preferences.h"
#include "game/support/camera_properties_check.h"

namespace {

struct CameraFitting : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("salon_camfit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  eng::LogCapture log;
  eng::Runtime rt;
  eng::Camera* cam = nullptr;
  CameraPropertiesCheck* fit = nullptr;

  void SetUp() override {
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
  float fitFrom(float size) {
    cam->orthographicSize = size;
    rt.frame(1.0f / 60.0f);
    return cam->orthographicSize;
  }
};

TEST_F(CameraFitting, GrowingFromTooSmallSettlesJustUnderTheTargetAndStoresIt) {
  const float size = fitFrom(5.0f);
  EXPECT_LT(width(), 10.0f);
  EXPECT_GT(2.0f * (size + 0.011f) * cam->aspect(), 10.0f);
  EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("CameraSize"), size);
  EXPECT_FLOAT_EQ(CameraPropertiesCheck::cameraSize, size);
  EXPECT_TRUE(log.contains("Setting Player Pref"));
  EXPECT_EQ(log.lines().size(), 1u);  // only the shrinking search logs widths
}

TEST_F(CameraFitting, ShrinkingFromTooLargeSettlesJustOverTheTargetLoggingEachWidth) {
  const float size = fitFrom(10.0f);
  EXPECT_GT(width(), 10.0f);
  EXPECT_LT(2.0f * (size - 0.011f) * cam->aspect(), 10.0f);
  EXPECT_GT(log.lines().size(), 100u);
  EXPECT_EQ(log.lines().back().text, "Setting Player Pref");
}

TEST_F(CameraFitting, ExactWidthIsStoredUnchanged) {
  eng::Screen::setSize(1000, 1000);
  EXPECT_FLOAT_EQ(fitFrom(5.0f), 5.0f);
  EXPECT_FLOAT_EQ(eng::Preferences::instance().getFloat("CameraSize"), 5.0f);
}

TEST_F(CameraFitting, AStoredSizeIsAppliedWithoutMeasuringEvenOnAnotherScreenShape) {
  eng::Preferences::instance().setFloat("CameraSize", 7.25f);
  eng::Screen::setSize(1080, 1080);
  EXPECT_FLOAT_EQ(fitFrom(3.0f), 7.25f);
  EXPECT_TRUE(log.contains("Getting Player Pref"));
  EXPECT_EQ(fit->leftSide->transform().position(), glm::vec3(0.0f));  // markers not placed
}

TEST_F(CameraFitting, AStoredSizeThatFitsNoScreenIsMeasuredAgain) {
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

TEST_F(CameraFitting, AWidthThatNeverFollowsTheSizeEndsTheSearchAndKeepsTheSceneSize) {
  fit->rightSide = fit->leftSide;  // both markers on one object: the width stays 0
  EXPECT_FLOAT_EQ(fitFrom(4.0f), 4.0f);
  EXPECT_FALSE(eng::Preferences::instance().hasKey("CameraSize"));
  EXPECT_TRUE(log.contains("does not follow the camera size"));
}

}  // namespace
