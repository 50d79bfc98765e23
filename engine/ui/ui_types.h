#pragma once
// The UI module's part of the explicit type list.

namespace eng {

/// RectTransform, ScreenAnchor, UiTint, Canvas, Image, Text, ScrollText, Button and EventSystem
/// for scene files.
void registerUiTypes();

}  // namespace eng
