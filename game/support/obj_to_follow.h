#pragma once
// Puts its object on `Obj` (world position) when the scene starts, and leaves it there.

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace salon {

class ObjToFollow : public eng::Component {
 public:
  eng::GameObject* Obj = nullptr;

  void start() override;
};

ENG_REFLECT(ObjToFollow, ENG_FIELD(Obj))

}  // namespace salon
