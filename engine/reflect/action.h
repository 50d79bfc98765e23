#pragma once
// One binding of a button: an operation to call on a scene object or one of its components.
// Scene value: {"target": "@menu:MainMenu", "call": "loadedscene"},
//              {"target": "@nav:NextSceneCalling", "call": "SelectAscene", "arg": 3},
//              {"target": "@panel", "call": "SetActive", "arg": false}.
// A target without a type calls SetActive on the object itself, or else the first of its
// components that has the operation.

#include <string>

#include "engine/core/game_object.h"

namespace eng {

class Component;
class Runtime;

struct Action {
  std::string call;
  int arg = 0;
  Runtime* runtime = nullptr;
  ObjectId target = 0;
  Component* component = nullptr;  // none: the call is SetActive on the object

  /// Calls the operation; logs and does nothing when the target is gone.
  void invoke() const;
  /// The target object while it lives.
  GameObject* targetObject() const;
};

}  // namespace eng
