/*
 * Finds how much of the frame's start has stayed the same and decides when to keep it. next() runs
 * once per shown frame: it checks the kept start, compares the plan with the previous frame to age
 * each batch, possibly keeps a longer start, and then saves the plan for the following call.
 * usable() does the first check alone and changes nothing.
 */
#include "engine/render/still_layers.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

bool sameBatch(const DrawList& a, const DrawList::Batch& x, const DrawList& b,
               const DrawList::Batch& y) {
  if (x.texture != y.texture || x.indexCount != y.indexCount || x.quads != y.quads ||
      !(x.style == y.style))
    return false;
  // Vertices are compared through the indices, so a batch may sit elsewhere in its list and still
  // match. The byte comparison is strict: 0.0 and -0.0 differ, which costs a redraw but not a
  // wrong picture.
  for (std::uint32_t k = 0; k < x.indexCount; ++k) {
    const DrawVertex& p = a.vertices()[a.indices()[x.firstIndex + k]];
    const DrawVertex& q = b.vertices()[b.indices()[y.firstIndex + k]];
    if (std::memcmp(&p, &q, sizeof p) != 0) return false;
  }
  return true;
}

double screensCovered(const DrawList& list, std::size_t batches, int width, int height) {
  double pixels = 0.0;
  for (std::size_t i = 0; i < batches; ++i) {
    const DrawList::Batch& b = list.batches()[i];
    auto corner = [&](std::uint32_t k) { return list.vertices()[list.indices()[k]].position; };
    for (std::uint32_t k = b.firstIndex; k + 2 < b.firstIndex + b.indexCount; k += 3)
      pixels += coveredPixels(corner(k), corner(k + 1), corner(k + 2), width, height);
  }
  return pixels / (static_cast<double>(width) * height);
}

}  // namespace

void StillLayers::Frame::take(const DrawList& plan, const Screen& at, std::size_t count,
                              const Look& look) {
  list = plan;  // assigned, so that the storage is reused
  looks.clear();
  for (const DrawList::Batch& b : plan.batches()) looks.push_back(b.texture ? look(b.texture) : 0);
  screen = at;
  batches = count;
}

std::size_t StillLayers::sameStart(const Frame& a, const DrawList& plan, const Screen& screen,
                                   const Look& look) {
  if (!(a.screen == screen) || screen.width <= 0 || screen.height <= 0) return 0;
  const std::size_t n = std::min(a.batches, plan.batches().size());
  std::size_t i = 0;
  // The saved list's texture pointers are compared but not followed, as those textures may be
  // gone; `look` is asked about the new plan's texture.
  while (i < n) {
    const DrawList::Batch& b = plan.batches()[i];
    if (!sameBatch(a.list, a.list.batches()[i], plan, b) ||
        (b.texture && look(b.texture) != a.looks[i]))
      break;
    ++i;
  }
  return i;
}

std::size_t StillLayers::usable(const DrawList& plan, const Screen& screen,
                                const Look& look) const {
  if (kept_.batches == 0) return 0;
  // All or nothing: the texture holds the kept batches flattened into one picture. With 5 kept and
  // 4 still the same, none can be used.
  return sameStart(kept_, plan, screen, look) == kept_.batches ? kept_.batches : 0;
}

StillLayers::Use StillLayers::next(const DrawList& plan, const Screen& screen, const Look& look) {
  Use use{usable(plan, screen, look), false};
  if (use.batches == 0) kept_.batches = 0;
  const std::size_t same = sameStart(last_, plan, screen, look);
  ages_.resize(plan.batches().size());
  // One changed batch resets itself and everything drawn after it.
  for (std::size_t i = 0; i < ages_.size(); ++i) ages_[i] = i < same ? ages_[i] + 1 : 0;
  // Ages fall along the frame: a batch counts as the same only after all before it.
  const int wait = use.batches > 0 ? kGrowFrames : kSettleFrames - 1;
  const auto settled = static_cast<std::size_t>(
      std::count_if(ages_.begin(), ages_.end(), [wait](int age) { return age >= wait; }));
  // `settled` can exceed zero only if sameStart() matched something, which rules out an empty
  // screen and a division by zero.
  if (settled > use.batches &&
      screensCovered(plan, settled, screen.width, screen.height) > kMinScreens) {
    // Recorded as kept before it is drawn, so the caller must act on `redraw` or call forget().
    kept_.take(plan, screen, settled, look);
    use = {settled, true};
  }
  last_.take(plan, screen, plan.batches().size(), look);
  return use;
}

void StillLayers::forget() {
  // The ages stay, so a start that is still settled can be kept again on the next frame.
  kept_.batches = 0;
}

}  // namespace eng
