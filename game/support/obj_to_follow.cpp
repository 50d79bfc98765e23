#include "game/support/obj_to_follow.h"

#include "engine/core/log.h"

namespace salon {

void ObjToFollow::start() {
  if (!Obj) {
    eng::logError("ObjToFollow: Obj is not set", &gameObject());
    return;
  }
  transform().setPosition(Obj->transform().position());
}

}  // namespace salon
