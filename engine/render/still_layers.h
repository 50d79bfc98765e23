#pragma once
// The still bottom of the frame, kept drawn. Most screens hold still under a few moving things
// (a pulsing hint, a dragged tool, a bobbing title): the batches at the start of the frame that
// have stayed the same for a few frames are drawn once into a texture of the screen's size, and
// the frames after that start with one opaque copy of it instead of drawing them again.
//
// StillLayers decides how many batches that texture stands for; the render system draws it.
// A batch stays the same when its texture, the texture's look (its pixels and how it is
// sampled), its style and every vertex of its triangles do.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"

namespace eng {

class StillLayers {
 public:
  /// What a frame takes from the kept texture.
  struct Use {
    std::size_t batches = 0;  // the first batches of the frame it stands for; 0 for none
    bool redraw = false;      // draw them into it first
    friend bool operator==(const Use&, const Use&) = default;
  };
  /// The screen the batches are drawn on: its size, and the colour it is cleared to first.
  struct Screen {
    int width = 0, height = 0;
    Color32 clear;
    friend bool operator==(const Screen&, const Screen&) = default;
  };
  /// What a texture looks like drawn: a number that changes whenever its look does.
  using Look = std::function<std::uint64_t(const Texture*)>;

  /// Frames in a row the start of the frame must look the same before it is first kept, and
  /// before a longer still start replaces the kept one.
  static constexpr int kSettleFrames = 3;
  static constexpr int kGrowFrames = 30;
  /// A kept start must cover more than this many screens (overlaps counted again): drawing it
  /// again has to cost more than the copy that stands for it.
  static constexpr double kMinScreens = 1.2;

  /// The next frame to show, `plan` on `screen`.
  Use next(const DrawList& plan, const Screen& screen, const Look& look);
  /// The batches at the start of `plan` that the kept texture stands for, without counting a
  /// frame (the same frame drawn again for a screenshot).
  std::size_t usable(const DrawList& plan, const Screen& screen, const Look& look) const;
  /// The kept texture no longer holds what it did (lost with the renderer, not drawn).
  void forget();

 private:
  struct Frame {
    void take(const DrawList& plan, const Screen& screen, std::size_t batches, const Look& look);
    DrawList list;
    std::vector<std::uint64_t> looks;  // per batch, of its texture
    Screen screen;
    std::size_t batches = 0;  // how many of its batches count
  };
  static std::size_t sameStart(const Frame& a, const DrawList& plan, const Screen& screen,
                               const Look& look);

  Frame last_, kept_;      // the frame before; the frame the texture was drawn from
  std::vector<int> ages_;  // per batch: frames in a row it and all before it stayed the same
};

}  // namespace eng
