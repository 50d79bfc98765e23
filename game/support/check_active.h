#pragma once
// Counts a group of objects once in the game state's Counter, in the first frame in which any of
// them is active: every one found active in that frame adds 1, later ones nothing. The group is
// `Collection` as the scene wrote it, followed by the component's own children (appended when
// the scene starts).

#include <vector>

#include "engine/core/component.h"

namespace salon {

class CheckActive : public eng::Component {
 public:
  std::vector<eng::GameObject*> Collection;
  /// The group has been counted.
  bool Chek = false;

  void start() override;
  void update() override;
};

}  // namespace salon
