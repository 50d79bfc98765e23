/*
 * Stores makeup layers, hands them out by index and adds up the memory a look holds. keepFace
 * finishes its checks before it writes, so a refused layer leaves the earlier one whole.
 */
#include "game/state/look.h"

#include "engine/core/log.h"

namespace salon {

bool Look::keepFace(int layer, const std::string& colour, int width, int height,
                    std::span<const std::uint8_t> alpha) {
  // Limiting both sides first keeps the product below at 2048 x 2048 = 4194304 or less, and keeps
  // negative sides out of the unsigned casts.
  const bool sized = width > 0 && height > 0 && width <= kMaxLayerSide && height <= kMaxLayerSide;
  std::string fault;
  // The first check that fails supplies the message; an empty fault means the layer is accepted.
  if (layer < 0 || layer >= kFaceLayers)
    fault = "there is no makeup layer " + std::to_string(layer);
  else if (!sized)
    fault = "a makeup layer of " + std::to_string(width) + " x " + std::to_string(height);
  else if (alpha.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    fault = "makeup layer " + std::to_string(layer) + " has " + std::to_string(alpha.size()) +
            " bytes for " + std::to_string(width) + " x " + std::to_string(height);
  if (!fault.empty()) {
    eng::logError("Look: " + fault + " is not kept");
    return false;
  }
  FaceLayerLook& kept = face[static_cast<std::size_t>(layer)];
  kept.colour = colour;
  kept.width = width;
  kept.height = height;
  // The span does not own its bytes, so they are copied and the caller may reuse its buffer
  // afterwards.
  kept.alpha.assign(alpha.begin(), alpha.end());
  return true;
}

const FaceLayerLook* Look::faceLayer(int layer) const {
  return layer >= 0 && layer < kFaceLayers ? &face[static_cast<std::size_t>(layer)] : nullptr;
}

std::size_t Look::bytes() const {
  // sizeof already covers the fixed arrays; capacity is added because reserved elements take
  // memory too.
  std::size_t total = sizeof(Look) + clothes.capacity() * sizeof(int);
  for (const FaceLayerLook& layer : face) total += layer.alpha.capacity() + layer.colour.capacity();
  return total;
}

}  // namespace salon
