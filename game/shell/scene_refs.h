#pragma once
// Switching the scene objects and components that a controller's fields name. A field that the
// scene left empty, or an object without the component, gets a log line and that one step is
// skipped.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace salon::shell {

/// SetActive on `object`; `field` names it in the log line when it is missing.
void setActive(eng::GameObject* object, bool value, const char* field);

/// Enables or disables the component T on `object`.
template <class T>
void setEnabled(eng::GameObject* object, bool value, const char* field, const char* type) {
  T* c = object ? object->getComponent<T>() : nullptr;
  if (c)
    c->setEnabled(value);
  else
    eng::logError(std::string(field) + (object ? " has no " + std::string(type) : " is not set"),
                  object);
}

}  // namespace salon::shell
