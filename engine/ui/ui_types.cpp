/*
 * Lists the fields of each UI component for reflection, then registers the types when
 * registerUiTypes is called.
 */
#include "engine/ui/ui_types.h"

#include "engine/reflect/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {

// Runtime state such as the pressed flag and code listeners is left out. Graphic has no list of
// its own, so Image and Text each name its color and raycastTarget; a field added to Graphic has
// to go into both.
ENG_REFLECT(Button, ENG_FIELD(interactable), ENG_FIELD(onClick))

ENG_REFLECT(RectTransform, ENG_FIELD(size))

ENG_REFLECT(ScreenAnchor, ENG_FIELD(edge), ENG_FIELD(stretchWidth), ENG_FIELD(stretchHeight))

ENG_REFLECT(UiTint, ENG_FIELD(color))

ENG_REFLECT(Canvas, ENG_FIELD(referenceResolution), ENG_FIELD(sortingOrder))

ENG_REFLECT(EventSystem)

ENG_REFLECT(Image, ENG_FIELD(sprite), ENG_FIELD(color), ENG_FIELD(fillAmount),
            ENG_FIELD(raycastTarget))

ENG_ENUM(TextAlign, Left, Center, Right)

ENG_REFLECT(Text, ENG_FIELD(text), ENG_FIELD(font), ENG_FIELD(fontSize), ENG_FIELD(color),
            ENG_FIELD(outline), ENG_FIELD(outlineColor), ENG_FIELD(alignment), ENG_FIELD(wrap),
            ENG_FIELD(scroll), ENG_FIELD(raycastTarget))

ENG_REFLECT(ScrollText, ENG_FIELD(thumb), ENG_FIELD(fadeTop), ENG_FIELD(fadeBottom))

void registerUiTypes() {
  // A new component needs a line here as well as its field list above.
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
