#pragma once
// One binding of a button: an operation to call on a scene object or one of its components.
// Scene value: {"target": "@menu:MainMenu", "call": "loadedscene"},
//              {"target": "@nav:NextSceneCalling", "call": "SelectAscene", "arg": 3},
//              {"target": "@panel", "call": "SetActive", "arg": false}.
// A target without a type calls SetActive on the object itself, or else the first of its
// components that has the operation.

#include <string>

#include "engine/reflect/reflect.h"

namespace eng {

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

namespace detail {
void readAction(Action& out, const Json& v, FieldReader& r);
void copyAction(Action& dst, const Action& src, const CloneMap& m);

template <>
struct Codec<Action> {
  static void read(Action& out, const Json& v, FieldReader& r) { readAction(out, v, r); }
  static void copy(Action& dst, const Action& src, const CloneMap& m) { copyAction(dst, src, m); }
};
}  // namespace detail

}  // namespace eng
