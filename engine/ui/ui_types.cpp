/*
 * Adds the UI component types to the type registry in one call, which has to run before scene text
 * naming any of them is loaded.
 */
#include "engine/ui/ui_types.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {

void registerUiTypes() {
  registerType<RectTransform>();
  registerType<ScreenAnchor>();
  registerType<UiTint>();
  registerType<Canvas>();
  registerType<Image>();
  registerType<Text>();
  registerType<ScrollText>();
  registerType<Button>();
  registerType<EventSystem>();
}

}  // namespace eng
