/*
 * Holds the one screen size shared by all callers, 540 by 960 until setSize() replaces it.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace eng {
namespace {
int g_width = 540;
int g_height = 960;
}  // namespace

int Screen::width() {
  return g_width;
}
int Screen::height() {
  return g_height;
}

void Screen::setSize(int width, int height) {
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}

}  // namespace eng
