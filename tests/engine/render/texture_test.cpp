#include "engine/render/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/coverage.h"
#include "tests/engine/render/picture_file.h"

namespace eng {
namespace {

// A software renderer on a plain surface: real SDL textures, no window, no video driver.
class SurfaceRenderer : public ::testing::Test {
 protected:
  // The renderer draws straight into surface_, so a test can read the result from its pixels.
  // RGBA32 fixes the byte order to r, g, b, a.
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    Texture::rendererCreated(renderer_);
  }
  void TearDown() override {
    // Textures hear of the end while the renderer is still alive, since destroying an SDL renderer
    // also destroys its textures. The surface goes last because the renderer draws into it.
    Texture::rendererDestroying(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST(Texture, PixelsAreRgbaBytesRowZeroFirst) {
  Texture t(3, 2);
  t.setPixel(2, 1, {10, 20, 30, 40});
  // Texel (2, 1) is the sixth of a 3 wide texture: index 5, so its red is byte 20 and its alpha
  // byte 23.
  const size_t at = (2 + 1 * 3) * 4;
  EXPECT_EQ(t.data()[at + 0], 10);
  EXPECT_EQ(t.data()[at + 3], 40);
  EXPECT_EQ(t.getPixel(2, 1), (Color32{10, 20, 30, 40}));
  EXPECT_EQ(t.getPixel(3, 0), Color32{});  // outside reads transparent
  t.setPixel(-1, 0, {1, 1, 1, 1});         // outside writes nothing
  EXPECT_EQ(t.getPixel(0, 0), Color32{});
}

TEST(Texture, DegenerateSizesAndWrongRawSizesAreRefused) {
  LogCapture log;
  // Both sizes are raised to 1, so the texture holds 4 bytes. The 8 bytes offered below do not fit
  // that size, and the refusal leaves the texel as it was.
  Texture t(0, -4);
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(t.height(), 1);
  std::vector<std::uint8_t> bytes(8, 7);
  EXPECT_FALSE(t.loadRaw(bytes));
  EXPECT_EQ(t.getPixel(0, 0), Color32{});
  EXPECT_TRUE(log.contains("raw data of 8 bytes"));
}

TEST(Texture, RectangleUploadIsCutToTheTexture) {
  Texture t(4, 4);
  std::vector<std::uint8_t> block(3 * 2 * 4, 200);
  // The block covers x 2 to 4 and y 3 to 4, of which x 2 to 3 in row 3 lies inside: two of its six
  // texels land. The checks below look at one of them and at neighbours to the left and below.
  t.setPixels({2, 3, 3, 2}, block.data());  // hangs over the right and top edges
  EXPECT_EQ(t.getPixel(3, 3).r, 200);
  EXPECT_EQ(t.getPixel(1, 3).r, 0);
  EXPECT_EQ(t.getPixel(2, 2).r, 0);
}

TEST_F(SurfaceRenderer, OnlyTheChangedRectangleGoesToTheGpu) {
  Texture t(256, 128);
  ASSERT_NE(t.sync(renderer_), nullptr);
  EXPECT_EQ(t.uploadStats().updates, 1);
  EXPECT_EQ(t.uploadStats().pixels, 256 * 128);

  t.sync(renderer_);  // nothing changed
  EXPECT_EQ(t.uploadStats().updates, 1);

  t.setPixel(10, 20, {255, 0, 0, 255});
  t.setPixel(13, 22, {255, 0, 0, 255});
  // The changed area is the box around both writes: x 10 to 13 and y 20 to 22, 4 x 3. All 12
  // pixels of it go up, although two were written.
  EXPECT_EQ(t.dirtyRect(), (PixelRect{10, 20, 4, 3}));
  t.sync(renderer_);
  EXPECT_EQ(t.uploadStats().updates, 2);
  EXPECT_EQ(t.uploadStats().last, (PixelRect{10, 20, 4, 3}));
  EXPECT_EQ(t.uploadStats().pixels, 256 * 128 + 12);
  EXPECT_TRUE(t.dirtyRect().empty());

  std::vector<std::uint8_t> raw(t.byteSize(), 9);
  // Raw data replaces every pixel, so the next upload is the whole texture again.
  ASSERT_TRUE(t.loadRaw(raw));
  t.sync(renderer_);
  EXPECT_EQ(t.uploadStats().last, (PixelRect{0, 0, 256, 128}));
}

TEST_F(SurfaceRenderer, UploadedRectangleLandsWhereThePixelsAre) {
  // Draw the texture 1:1 onto the surface and read back: the rectangle update must take its
  // rows from the full buffer with the full pitch.
  Texture t(16, 16);
  // This first sync takes the full upload, so that the green block below goes up as a rectangle of
  // its own.
  t.sync(renderer_);
  for (int y = 4; y < 8; ++y)
    for (int x = 5; x < 9; ++x) t.setPixel(x, y, {0, 255, 0, 255});
  SDL_Texture* gpu = t.sync(renderer_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Without rectangles the copy fills the target, and texture and surface are both 16 x 16, so
  // texel and pixel coordinates agree.
  SDL_RenderCopy(renderer_, gpu, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  // The + 1 picks the green byte. The probes are two opposite corners of the block, then a pixel
  // just left of it and one just past its last row.
  auto px = [&](int x, int y) {
    return static_cast<const std::uint8_t*>(surface_->pixels)[y * surface_->pitch + x * 4 + 1];
  };
  EXPECT_EQ(px(5, 4), 255);
  EXPECT_EQ(px(8, 7), 255);
  EXPECT_EQ(px(4, 4), 0);
  EXPECT_EQ(px(5, 8), 0);
}

TEST_F(SurfaceRenderer, ANewRendererGetsAFreshFullUpload) {
  Texture t(8, 8);
  t.sync(renderer_);
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* second = SDL_CreateSoftwareRenderer(other);
  Texture::rendererCreated(second);
  // Nothing was written since the last sync; the change of renderer alone calls for the full 8 x 8
  // upload.
  EXPECT_NE(t.sync(second), nullptr);
  EXPECT_EQ(t.uploadStats().last, (PixelRect{0, 0, 8, 8}));
  Texture::rendererDestroying(second);
  SDL_DestroyRenderer(second);
  SDL_FreeSurface(other);
  // The copy on the destroyed renderer is forgotten, not freed twice.
  EXPECT_NE(t.sync(renderer_), nullptr);
}

// Red tells the column: column 5 is 150. The pictures here are at most 8 wide, so the largest
// value is 210 and fits a byte.
Color32 stripes(int x, int) {
  return {static_cast<std::uint8_t>(x * 30), 0, 0, 255};
}

TEST_F(SurfaceRenderer, APictureHoldsNoPixelsBetweenUsesAndReadsThemAgainFromItsFile) {
  auto t = test::picture("texture_policy_read", 8, 4, stripes);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->keepsPixels());
  EXPECT_FALSE(t->holdsPixels());  // measured at load, then let go
  ASSERT_NE(t->coverage(), nullptr);
  EXPECT_TRUE(t->coverage()->opaque);
  SDL_Texture* gpu = t->sync(renderer_);
  ASSERT_NE(gpu, nullptr);
  EXPECT_FALSE(t->holdsPixels());
  // Drawn at its own size in the top left corner, so byte 5 * 4 of the surface is the red of
  // column 5.
  const SDL_Rect at{0, 0, 8, 4};
  SDL_RenderCopy(renderer_, gpu, nullptr, &at);
  SDL_RenderPresent(renderer_);
  EXPECT_EQ(static_cast<const std::uint8_t*>(surface_->pixels)[5 * 4], stripes(5, 0).r);
  EXPECT_EQ(t->byteSize(), 8u * 4u * 4u);
  EXPECT_EQ(t->getPixel(5, 2), stripes(5, 2));  // read again from the file
  EXPECT_TRUE(t->holdsPixels());
  // The pixels read back for getPixel() stay in memory until this sync, which drops them without
  // uploading.
  t->sync(renderer_);
  EXPECT_FALSE(t->holdsPixels());
  EXPECT_EQ(t->uploadStats().updates, 1);  // reading changes nothing on the GPU

  // A second renderer needs a full upload of what the file holds.
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* second = SDL_CreateSoftwareRenderer(other);
  Texture::rendererCreated(second);
  EXPECT_NE(t->sync(second), nullptr);
  EXPECT_EQ(t->uploadStats().last, (PixelRect{0, 0, 8, 4}));
  Texture::rendererDestroying(second);
  SDL_DestroyRenderer(second);
  SDL_FreeSurface(other);
}

TEST_F(SurfaceRenderer, APictureCanGoUpAtHalfSizeEachTexelTheMeanOfFour) {
  // Each output texel averages a 2 x 2 block. Green is 0 in one row and 101 in the other, and the
  // mean of 50.5 is expected as 51, so halves round up. Alpha is uniform within each block, 255 on
  // the left and 0 on the right.
  auto t = test::picture("texture_halved", 4, 2, [](int x, int y) {
    return Color32{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 101), 7,
                   static_cast<std::uint8_t>(x < 2 ? 255 : 0)};
  });
  SDL_Texture* half = t->sync(renderer_, true);
  int w = 0, h = 0;
  SDL_QueryTexture(half, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  EXPECT_TRUE(t->gpuHalved());
  // With blending on, the right texel of alpha 0 would leave no trace; without it the four bytes
  // arrive as uploaded. Its colour is expected to be 150, so the mean does not drop the colour of
  // transparent texels.
  SDL_SetTextureBlendMode(half, SDL_BLENDMODE_NONE);
  const SDL_Rect at{0, 0, 2, 1};
  SDL_RenderCopy(renderer_, half, nullptr, &at);
  SDL_RenderPresent(renderer_);
  const auto* px = static_cast<const std::uint8_t*>(surface_->pixels);
  EXPECT_EQ((Color32{px[0], px[1], px[2], px[3]}), (Color32{30, 51, 7, 255}));  // (0+60)/2
  EXPECT_EQ((Color32{px[4], px[5], px[6], px[7]}), (Color32{150, 51, 7, 0}));   // (120+180)/2

  // Back to full size when asked; a texture made in code, or of odd size, never halves.
  t->sync(renderer_, false);
  EXPECT_FALSE(t->gpuHalved());
  Texture made(4, 2);
  made.sync(renderer_, true);
  EXPECT_FALSE(made.gpuHalved());
  // A width of 3 cannot be split into pairs of columns.
  auto odd = test::picture("texture_odd", 3, 2, stripes);
  odd->sync(renderer_, true);
  EXPECT_FALSE(odd->gpuHalved());
}

TEST_F(SurfaceRenderer, WrittenTexturesKeepTheirPixels) {
  Texture made(4, 4);  // made in code
  made.setPixel(1, 1, {1, 2, 3, 4});
  made.sync(renderer_);
  EXPECT_TRUE(made.holdsPixels());
  EXPECT_EQ(made.coverage(), nullptr);

  // A picture written to after loading keeps what was written, and no longer claims a coverage.
  auto t = test::picture("texture_policy_write", 8, 4, stripes);
  t->sync(renderer_);
  // The sync above let the pixels go, so this write needs the rest of the picture back from the
  // file first; the check of texel (7, 3) shows that it was not lost. From here on the file no
  // longer matches the texture, which is why the pixels must stay in memory.
  t->setPixel(0, 0, {9, 9, 9, 0});
  EXPECT_TRUE(t->keepsPixels());
  EXPECT_EQ(t->coverage(), nullptr);
  t->sync(renderer_);
  EXPECT_TRUE(t->holdsPixels());
  EXPECT_EQ(t->getPixel(0, 0), (Color32{9, 9, 9, 0}));
  EXPECT_EQ(t->getPixel(7, 3), stripes(7, 3));
}

TEST_F(SurfaceRenderer, APictureWhoseFileIsGoneReadsTransparentWithOneLogLine) {
  const std::string file = test::writePicture("texture_policy_gone", 4, 4, stripes);
  auto t = Texture::load(file);
  t->sync(renderer_);
  std::filesystem::remove(file);
  LogCapture log;
  EXPECT_EQ(t->getPixel(2, 2), Color32{});
  EXPECT_EQ(log.count("(missing \"" + file + "\"); its pixels read as transparent"), 1);
  // Kept transparent from then on: neither read nor reported again, and no coverage claimed.
  t->markAllDirty();
  t->sync(renderer_);
  EXPECT_EQ(t->getPixel(1, 1), Color32{});
  EXPECT_TRUE(t->holdsPixels());
  EXPECT_EQ(t->coverage(), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace eng
