#pragma once
// Makes every character slot of the selection screen usable as the screen starts: covers and
// mirrors go, buttons respond, figures move. Slot i is the i-th entry of every list; `covers`
// sets the number of slots.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace salon {

class CharacterSlotActivator : public eng::Component {
 public:
  std::vector<eng::Button*> covers;
  std::vector<eng::Button*> BTn1;  // also carries an animation
  std::vector<eng::Button*> BTn2;
  std::vector<eng::GameObject*> Mirror;
  std::vector<eng::GameObject*> Character1;
  std::vector<eng::GameObject*> Character2;

  void start() override;

 private:
  void activateSlot(int i);
};

}  // namespace salon
