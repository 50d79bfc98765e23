#pragma once
// The UI module's part of the explicit type list.

namespace eng {

/// RectTransform, Canvas, Image, Text, Button and EventSystem for scene files.
void registerUiTypes();

}  // namespace eng
