#pragma once
// Converting a float to an int is undefined behaviour when the value is outside int's range (or
// NaN). Floats that come from scene values, the screen size or the pointer go through here.

#include <climits>

namespace eng {

/// `v` truncated toward zero, held at the ends of int's range; NaN gives 0.
inline int truncateToInt(double v) {
  if (v != v) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace eng
