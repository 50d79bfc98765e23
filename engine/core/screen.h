#pragma once
// The size of the screen (the window's drawable area) in pixels. The render backend sets it
// when the window opens or changes; headless runs keep what the runner set.

namespace eng {

struct Screen {
  static int width();
  static int height();
  /// Sizes below 1 are raised to 1, so divisions by the screen size stay finite.
  static void setSize(int width, int height);
};

}  // namespace eng
