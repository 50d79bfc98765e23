/*
 * Binds a button to an operation by name and calls it later. Reading stores the call and its
 * argument at once but leaves the target to assignTarget(), which runs when the file's objects
 * exist and picks the component. A null component means SetActive on the object itself, and
 * invoke() relies on that. The target is kept as an id and looked up at each call.
 */
#include "engine/reflect/action.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/reflect.h"

namespace eng {

namespace {

const char* const kSetActive = "SetActive";

Component* componentWithOp(GameObject& o, const std::string& call) {
  for (auto& c : o.components()) {
    const TypeInfo* type = typeOf(*c);
    if (type && type->op(call)) return c.get();
  }
  return nullptr;
}

}  // namespace

GameObject* Action::targetObject() const {
  GameObject* o = runtime ? runtime->object(target) : nullptr;
  return o && !o->pendingDestroy() ? o : nullptr;
}

void Action::invoke() const {
  GameObject* o = targetObject();
  // The stored pointer is only compared with the components the object has now, and is not
  // followed until a match shows that it still exists.
  const bool componentAlive = o && std::any_of(o->components().begin(), o->components().end(),
                                               [this](auto& c) { return c.get() == component; });
  if (!o || (component && !componentAlive)) {
    logWarning("action \"" + call + "\": target is gone");
    return;
  }
  if (component)
    eng::invoke(*component, call, arg);
  else
    o->SetActive(arg != 0);
}

namespace detail {

// Where an action's target reference lands once its file's objects exist.
static void assignTarget(void* to, GameObject& o, const std::string& type) {
  Action& out = *static_cast<Action*>(to);
  out.runtime = &o.runtime();
  out.target = o.id();
  if (!type.empty()) {
    out.component = findComponent(o, type, typeid(Component), [](Component* c) { return c; });
    // findType() cannot return null here, since findComponent() has already failed on an unknown
    // type name.
    if (!findType(type)->op(out.call)) fail("no operation \"" + out.call + "\" on " + type);
  } else if (out.call != kSetActive) {
    out.component = componentWithOp(o, out.call);
    if (!out.component)
      fail("no component of \"" + o.name + "\" has operation \"" + out.call + "\"");
  }
}

void readAction(Action& out, const Json& v, FieldReader& r) {
  if (!v.is_object())
    fail("expected action {\"target\": \"@id\", \"call\": ...}, got " + kindOf(v));
  out = Action{};
  for (auto& [key, value] : v.items()) {
    if (key == "call") {
      if (!value.is_string() || value.get<std::string>().empty())
        fail("expected action \"call\" to name an operation");
      out.call = value.get<std::string>();
    } else if (key == "arg") {
      out.arg = value.is_boolean() ? int(value.get<bool>()) : readInt(value);
    } else if (key != "target") {
      fail("unknown action key \"" + key + "\"");
    }
  }
  // Checked after the loop because the keys may come in any order. The call must also be known
  // before assignTarget() runs, which looks the operation up by that name.
  if (!v.contains("target") || v["target"].is_null()) fail("action needs a \"target\"");
  if (out.call.empty()) fail("action needs a \"call\"");
  // The address of `out` is kept for later, so the action must not move before references are
  // resolved.
  r.resolveLater(readRef(v["target"]), assignTarget, &out);
}

void copyAction(Action& dst, const Action& src, const CloneMap& m) {
  // Copies the whole binding first; the id and the component pointer are then replaced through the
  // map, so an action aimed inside the cloned tree acts on the clone.
  dst = src;
  if (GameObject* o = src.targetObject()) dst.target = m.map(o)->id();
  if (src.component) dst.component = m.map(src.component);
}

}  // namespace detail

}  // namespace eng
