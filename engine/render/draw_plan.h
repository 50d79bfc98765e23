#pragma once
// The frame as the backend draws it: the renderers' DrawList with everything left out that would
// not show, so that each screen pixel is drawn about once.
//
//   - A draw wholly off screen, wholly transparent (colour alpha 0, or a picture with no visible
//     pixel) or wholly hidden behind the opaque part of an upright picture drawn later is left
//     out.
//   - An upright quad of a picture is cut to the picture's visible rectangles (coverage.h) and
//     around the opaque parts of upright pictures drawn over it; a turned one only to its visible
//     rectangles, in pieces that meet corner to corner, when they keep clear of its edges.
//   - Quads of wholly opaque pictures at full colour alpha, and flat opaque quads, are drawn
//     without blending; a quad whose texels (or the half-size copy's) sit one to one on whole
//     pixels is marked for point sampling.
//   - When an opaque picture covers the whole screen, the frame needs no clear.
// Each of these gives the same pixels as the plain list. Cuts fall on whole texels, so a piece
// drawn as a rectangle copy (the software renderer) takes whole texels too.
// Only pictures with a coverage (loaded from files, never written) are cut or hide anything.

#include <cstddef>
#include <cstdint>

#include "engine/render/draw_list.h"

namespace eng {

struct DrawPlan {
  DrawList list;
  /// The screen is not wholly covered by an opaque picture: clear it first.
  bool clear = true;
};

/// What the backend gains from. SDL's software renderer wants neither: its rectangle copies
/// sample a piece differently from the whole picture, and an unblended copy of a texture with
/// an alpha channel costs it temporary surfaces.
struct PlanOptions {
  bool cut = true;        // cut pictures into pieces (what shows, around opaque covers)
  bool unblended = true;  // draw opaque pictures without blending
  bool hide = true;       // leave out (and cut around) what opaque pictures drawn later hide
};

/// Plans the frame of `in` on a `width` x `height` screen into `out` (whose storage is reused):
/// its batches from `first` up to `last`, as if there were no others.
void planFrame(const DrawList& in, int width, int height, DrawPlan& out, PlanOptions options = {},
               std::size_t first = 0, std::size_t last = SIZE_MAX);

}  // namespace eng
