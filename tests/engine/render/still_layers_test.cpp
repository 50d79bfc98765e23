// Which start of the frame is kept drawn: only what has stayed the same for a few frames, only
// while it stays so, and only where it spares more drawing than the copy that stands for it.
#include "engine/render/still_layers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng {
namespace {

constexpr int kW = 100, kH = 200;
const StillLayers::Screen kScreen{kW, kH, {10, 20, 30, 255}};

// A frame of layers: each a quad of its own texture at (x, y), `size` screens wide and tall.
struct Layer {
  float x = 0.0f, y = 0.0f, size = 1.0f;
};

class StillLayersTest : public ::testing::Test {
 protected:
  DrawList frame(const std::vector<Layer>& layers) {
    while (textures_.size() < layers.size()) textures_.push_back(std::make_shared<Texture>(1, 1));
    DrawList list;
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      const float w = kW * l.size, h = kH * l.size;
      const glm::vec2 corners[4] = {{l.x, l.y + h}, {l.x + w, l.y + h}, {l.x + w, l.y}, {l.x, l.y}};
      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      list.addQuad(textures_[i].get(), corners, uvs, {255, 255, 255, 200});
    }
    return list;
  }
  StillLayers::Use next(const std::vector<Layer>& layers,
                        const StillLayers::Screen& screen = kScreen) {
    return still_.next(frame(layers), screen, look_);
  }

  StillLayers still_;
  std::vector<std::shared_ptr<Texture>> textures_;
  std::map<const Texture*, std::uint64_t> writes_;
  StillLayers::Look look_ = [this](const Texture* t) { return writes_[t]; };
};

using Use = StillLayers::Use;

TEST_F(StillLayersTest, AStillStartIsKeptAfterSettlingAndUsedWhileItStaysTheSame) {
  // A backdrop, a figure and a panel that stay, and a hint that moves every frame.
  auto at = [](int f) {
    return std::vector<Layer>{{0, 0, 1}, {10, 20, 0.5f}, {0, 100, 0.3f}, {float(f), 0, 0.1f}};
  };
  EXPECT_EQ(next(at(0)), (Use{0, false}));
  EXPECT_EQ(next(at(1)), (Use{0, false}));
  EXPECT_EQ(next(at(2)), (Use{3, true})) << "the third frame in a row with the same start";
  for (int f = 3; f < 40; ++f) ASSERT_EQ(next(at(f)), (Use{3, false})) << "frame " << f;
  EXPECT_EQ(still_.usable(frame(at(50)), kScreen, look_), 3u) << "a screenshot uses it too";

  // The figure moves: only the backdrop stays, which is not worth keeping (its copy would cost
  // as much as drawing it).
  for (int f = 0; f < 5; ++f) {
    auto moved = at(40);
    moved[1].x = float(11 + f);
    EXPECT_EQ(next(moved), (Use{0, false})) << "moving " << f;
  }
}

TEST_F(StillLayersTest, WhatIsKeptIsDrawnAgainWhenItChangesOrTheScreenDoes) {
  const std::vector<Layer> still = {{0, 0, 1}, {10, 20, 0.5f}, {0, 100, 0.3f}};
  const Use none{0, false}, redraw{3, true}, kept{3, false};
  struct Case {
    std::string what;
    std::function<void()> change, undo;
    StillLayers::Screen screen;  // of the changed frame
    std::vector<Use> uses;       // the changed frame, then frames as before
  };
  const Case cases[] = {
      {"a texel written",
       [&] { ++writes_[textures_[1].get()]; },
       [] {},
       kScreen,
       {none, none, redraw, kept}},
      {"a larger screen", [] {}, [] {}, {kW, kH + 1, kScreen.clear}, {none, none, none, redraw}},
      {"another clear colour", [] {}, [] {}, {kW, kH, {0, 0, 0, 255}}, {none, none, none, redraw}},
      {"the texture lost", [&] { still_.forget(); }, [] {}, kScreen, {redraw, kept}},
  };
  for (int f = 0; f < 4; ++f) next(still);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(next(still), kept);
    c.change();
    EXPECT_EQ(next(still, c.screen), c.uses[0]);
    c.undo();
    for (std::size_t f = 1; f < c.uses.size(); ++f) EXPECT_EQ(next(still), c.uses[f]) << f;
  }
}

TEST_F(StillLayersTest, ALongerStillStartReplacesTheKeptOneOnlyWhenItStaysAWhile) {
  std::vector<Layer> layers = {{0, 0, 1}, {10, 20, 0.5f}, {0, 0, 0.4f}, {0, 5, 0.1f}};
  for (int f = 0; f < 3; ++f) {
    layers[3].x = float(f);  // the top one moves, then stops
    next(layers);
  }
  int waited = 0;
  Use use;
  while ((use = next(layers)) == Use{3, false} && waited < 100) ++waited;
  EXPECT_EQ(use, (Use{4, true}));
  // It stopped on the frame that first kept three; kGrowFrames frames later it looked the same
  // for long enough.
  EXPECT_EQ(waited, StillLayers::kGrowFrames - 1);
}

}  // namespace
}  // namespace eng
