#pragma once
// Puts its object on `Obj` (world position) when the scene starts, and leaves it there.

#include "engine/core/component.h"

namespace salon {

class ObjToFollow : public eng::Component {
 public:
  eng::GameObject* Obj = nullptr;

  void start() override;
};

}  // namespace salon
