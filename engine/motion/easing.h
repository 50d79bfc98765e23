#pragma once
// The easing curves of tweens and animations. This is the one place that includes tweeny: its
// headers use uint16_t without including <cstdint>.

#include <tweeny/tweeny.h>
#include <cstdint>

namespace eng {

enum class Ease { QuadraticOut, Linear };

/// Eased progress for a linear progress `t` in 0..1; 0 and 1 map to themselves.
inline float ease(Ease curve, float t) {
  switch (curve) {
    case Ease::Linear:
      return tweeny::easing::linear.run(t, 0.0f, 1.0f);
    case Ease::QuadraticOut:
      break;
  }
  return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
}

}  // namespace eng
