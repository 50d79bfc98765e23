/*
 * Turns a scene reference left null into a log line instead of a null dereference.
 */
#include "game/shell/scene_refs.h"

namespace salon::shell {

void setActive(eng::GameObject* object, bool value, const char* field) {
  if (object)
    object->SetActive(value);
  else
    eng::logError(std::string(field) + " is not set");
}

}  // namespace salon::shell
