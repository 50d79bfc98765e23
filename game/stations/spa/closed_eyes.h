#pragma once
// The figure closes her eyes while a cucumber slice lies on them: on the closed-eyes picture,
// it shows that picture and hides the open eyes while any of `covers` is within `reach` of any
// of `spots`, and turns them back when the slices are taken away.

#include <vector>

#include "engine/core/component.h"

namespace salon {

class ClosedEyes : public eng::Component {
 public:
  std::vector<eng::GameObject*> covers;    // the slices
  std::vector<eng::GameObject*> spots;     // where the eyes are
  std::vector<eng::GameObject*> openEyes;  // every figure's open eyes
  float reach = 0.5f;                      // world units

  void update() override;

 private:
  bool covered() const;
};

}  // namespace salon
