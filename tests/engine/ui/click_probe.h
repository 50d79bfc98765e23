#pragma once
// A component whose operations the fixture scenes' buttons call.

#include "engine/reflect/reflect.h"
#include "engine/ui/event_system.h"

namespace eng {

// Operations for the buttons to call, and a witness of what update() sees.
class ClickProbe : public Component {
 public:
  int plays = 0;
  int picked = -1;
  GameObject* selectedAtUpdate = nullptr;
  void Play() { ++plays; }
  void Pick(int temp) { picked = temp; }
  void update() override { selectedAtUpdate = EventSystem::current()->currentSelectedGameObject(); }
};
ENG_REFLECT(ClickProbe, ENG_OP(Play), ENG_OP(Pick))

}  // namespace eng
