/*
 * Copies Obj's position once and leaves rotation and scale alone.
 */
#include "game/support/obj_to_follow.h"

#include "engine/core/game_object.h"

namespace salon {

void ObjToFollow::start() {
  transform().setPosition(Obj->transform().position());
}

}  // namespace salon
