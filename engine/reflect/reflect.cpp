/*
 * Keeps a process-wide registry of component types and uses their field and operation tables to
 * read scene values, check requirements, call operations by name and clone objects. Types must be
 * registered before use: an unregistered component cannot be invoked and is skipped by cloning.
 * Bad scene values are reported by throwing through detail::fail(), with the reader's path left at
 * the failing field, whereas invoke() logs an unknown type or operation and returns false. Cloning
 * builds the new tree first and copies the fields afterwards, through a map from old to new.
 */
#include "engine/reflect/reflect.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/json_read.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

namespace {

// byName leads to a key of byType, so the two maps must change together; findType() uses at() on
// the strength of that.
struct Registry {
  std::unordered_map<std::type_index, TypeInfo> byType;
  std::map<std::string, std::type_index, std::less<>> byName;
};

Registry& registry() {
  static Registry r;
  return r;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" as four bytes; alpha defaults to opaque.
Color32 parseHex(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
    detail::fail("expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // The length check leaves full pairs of digits after '#', so s[i + 1] stays in range. For
  // "#ff8000", i runs 1, 3, 5 and i / 2 gives bytes 0, 1, 2 = 255, 128, 0, with alpha left at 255.
  for (size_t i = 1; i < s.size(); i += 2) {
    int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0)
      detail::fail("expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool callOp(Component& component, std::string_view op, int arg) {
  const TypeInfo* type = typeOf(component);
  if (!type) {
    logError("invoke: component type is not registered (operation \"" + std::string(op) + "\")",
             &component.gameObject());
    return false;
  }
  const OpInfo* info = type->op(op);
  if (!info) {
    logError("invoke: no operation \"" + std::string(op) + "\" on " + type->name,
             &component.gameObject());
    return false;
  }
  info->call(*info, type->self(component), arg);
  return true;
}

// First pass of instantiate(): creates objects parent first and enters each in the map, but copies
// no reflected fields yet. Those may refer to objects further down the tree that have no copy so
// far, so the component pairs are only collected.
void cloneTree(const GameObject& from, Transform* parent, CloneMap& map,
               std::vector<std::pair<Component*, Component*>>& pairs) {
  GameObject& to = from.runtime().createObject(from.name, parent);
  map.objects[&from] = &to;
  to.layer = from.layer;
  to.transform().localPosition = from.transform().localPosition;
  to.transform().localRotation = from.transform().localRotation;
  to.transform().localScale = from.transform().localScale;
  to.SetActive(from.activeSelf());
  for (auto& c : from.components()) {
    const TypeInfo* type = typeOf(*c);
    // A component skipped here gets neither a map entry nor a pair, so the second pass does not
    // meet it.
    if (!type) {
      logWarning("instantiate: skipped a component of an unregistered type", &from);
      continue;
    }
    Component& copy = to.addComponent(type->create());
    copy.setEnabled(c->enabled());
    map.components[c.get()] = &copy;
    pairs.emplace_back(c.get(), &copy);
  }
  for (Transform* child : from.transform().children())
    cloneTree(child->gameObject(), &to.transform(), map, pairs);
}

}  // namespace

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

void registerTypeInfo(std::type_index type, TypeInfo info) {
  Registry& r = registry();
  auto old = r.byType.find(type);
  // Registering a type again under a new name must drop the old one, or findType() would still
  // answer to it.
  if (old != r.byType.end()) r.byName.erase(old->second.name);
  // This has to come before the next line, which moves `info` and its name away.
  r.byName.insert_or_assign(info.name, type);
  r.byType.insert_or_assign(type, std::move(info));
}

const TypeInfo* typeOf(const Component& component) {
  auto& byType = registry().byType;
  // typeid of the reference gives the object's actual class, so an unregistered subclass is not
  // found through its registered base.
  auto it = byType.find(std::type_index(typeid(component)));
  return it == byType.end() ? nullptr : &it->second;
}

const TypeInfo* findType(std::string_view name) {
  Registry& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &r.byType.at(it->second);
}

// The check itself always passes. Its use is to make the requirement list non-empty, which is what
// makes unmetBy() reject a null object.
Requirement required() {
  return {[](const GameObject&) { return std::string(); }};
}

Requirement hasChild(int index) {
  return {[index](const GameObject& o) {
    const int n = o.transform().childCount();
    // Indices start at 0: hasChild(2) on an object with two children fails with "has no child 2
    // (it has 2)".
    if (index < n) return std::string();
    return "object \"" + o.name + "\" has no child " + std::to_string(index) + " (it has " +
           std::to_string(n) + ")";
  }};
}

// An unregistered type has no field table to check and so counts as met. On failure unmetIn()
// leaves the field's dotted path in `place`, which becomes the start of the message.
std::string unmetRequirement(Component& component) {
  const TypeInfo* type = typeOf(component);
  if (!type) return {};
  std::string place;
  const std::string why = detail::unmetIn(type->self(component), *type, place);
  return why.empty() ? why : "field \"" + place + "\": " + why;
}

bool invoke(Component& component, std::string_view op) {
  return callOp(component, op, 0);
}

bool invoke(Component& component, std::string_view op, int arg) {
  return callOp(component, op, arg);
}

GameObject& instantiate(const GameObject& original, Transform* parent) {
  // Held until the function returns, so the scope covers the field copies as well as the creation
  // of the tree.
  Runtime::BuildScope scope(original.runtime());
  CloneMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  cloneTree(original, parent, map, pairs);
  for (auto& [from, to] : pairs) {
    // typeOf() cannot be null here, as cloneTree() pairs only components whose type it found.
    const TypeInfo& type = *typeOf(*from);
    detail::copyFields(type.self(*to), type.self(*from), type, map);
  }
  return *map.objects.at(&original);
}

namespace detail {

// Does not return. Callers such as readInt() rely on that by ending in a call to it without a
// return value.
void fail(const std::string& message) {
  throw FieldError(message);
}

const std::string& sceneNameOf(const std::type_info& type) {
  // Remembers names worked out below. A std::map keeps its elements in place as it grows, so the
  // references handed out stay valid.
  static std::map<std::type_index, std::string> unregistered;
  auto known = registry().byType.find(std::type_index(type));
  if (known != registry().byType.end()) return known->second.name;
  std::string& name = unregistered[std::type_index(type)];
  if (name.empty()) {
    // A base class such as Collider2D: its C++ name without the namespace.
    int status = 0;
    // __cxa_demangle() allocates its result with malloc, hence the owner that releases it with
    // std::free.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    name = status == 0 ? plain.get() : type.name();
    // Keeps what follows the last "::", so "eng::Collider2D" becomes "Collider2D".
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  }
  return name;
}

std::string unmetBy(const GameObject* object, const std::vector<Requirement>& reqs) {
  // With no requirements a null object is acceptable, so this must precede the null test. After
  // that the first failing check gives the answer.
  if (reqs.empty()) return {};
  if (!object) return "must be set";
  for (const Requirement& r : reqs)
    if (std::string why = r.check(*object); !why.empty()) return why;
  return {};
}

// `place` grows by the field's name before its check and is cut back only when the check passes.
// Entered with "row", it tries "row.icon"; on failure that text stays for the caller, otherwise it
// is "row" again for the next field.
std::string unmetIn(const void* self, const TypeInfo& info, std::string& place) {
  const size_t base = place.size();
  for (const FieldInfo& f : info.fields) {
    if (!f.unmet) continue;
    place += (base == 0 ? "" : ".") + f.name;
    if (std::string why = f.unmet(f, self, place); !why.empty()) return why;
    place.resize(base);
  }
  return {};
}

std::string kindOf(const Json& value) {
  if (value.is_number()) return "number";
  return value.type_name();
}

int readInt(const Json& v) {
  std::string error;
  // The JSON library holds parsed non-negative integers as unsigned, so 5 comes this way as well
  // as a mask. 4294967295 has all 32 bits set and becomes -1, while 5000000000 does not fit and
  // ends as "out of range".
  if (v.is_number_unsigned()) {
    // Layer masks are written as unsigned 32-bit numbers: their bits are the int's.
    if (auto u = readJson<std::uint32_t>(v, error)) return static_cast<int>(*u);
  } else if (auto i = readJson<int>(v, error)) {
    return *i;
  }
  if (v.is_number_integer()) fail("expected int, got a number out of range");
  if (v.is_number_float()) fail("expected int, got a fraction");
  fail("expected int, got " + kindOf(v));
}

float readFloat(const Json& v) {
  std::string error;
  if (auto f = readJson<float>(v, error)) return *f;
  fail(v.is_number() ? "expected number, got a number out of range"
                     : "expected number, got " + kindOf(v));
}

glm::vec4 readVec(const Json& v, int n, bool colour) {
  // Text is accepted for colours only, whatever `n` is; an array must have exactly `n` entries.
  // Components beyond `n` stay 0, so [3, 4] read with n = 2 gives (3, 4, 0, 0).
  if (colour && v.is_string()) return toColor(parseHex(v.get<std::string>()));
  const std::string shape = n == 2 ? "[x, y]" : n == 3 ? "[x, y, z]" : "[x, y, z, w]";
  if (!v.is_array() || v.size() != static_cast<size_t>(n))
    fail("expected " + std::string(colour ? "colour [r, g, b, a] or \"#rrggbb\"" : shape) +
         ", got " + kindOf(v));
  glm::vec4 out(0.0f);
  for (int i = 0; i < n; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) fail("expected " + shape + " of numbers");
    out[i] = readFloat(v[static_cast<size_t>(i)]);
  }
  return out;
}

Color32 readColor32(const Json& v) {
  if (v.is_string()) return parseHex(v.get<std::string>());
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    fail("expected colour [r, g, b, a] of 0..255 or \"#rrggbb\", got " + kindOf(v));
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  std::string error;
  // Three entries leave alpha at 255: [255, 128, 0] is opaque. An entry of 256 does not fit a byte
  // and fails.
  for (size_t i = 0; i < v.size(); ++i) {
    const auto byte = readJson<std::uint8_t>(v[i], error);
    if (!byte) fail("expected colour [r, g, b, a] of 0..255");
    bytes[i] = *byte;
  }
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Null means no reference and gives an empty string. Otherwise the '@' stays in the result, and
// "@" alone is refused because no id follows it.
std::string readRef(const Json& v) {
  if (v.is_null()) return {};
  if (!v.is_string() || v.get<std::string>().size() < 2 || v.get<std::string>()[0] != '@')
    fail("expected reference \"@id\", got " +
         (v.is_string() ? "\"" + v.get<std::string>() + "\"" : kindOf(v)));
  return v.get<std::string>();
}

std::string readAssetName(const Json& v, const char* kind) {
  if (v.is_null()) return {};
  const std::string prefix = std::string(kind) + ":";
  if (!v.is_string() || v.get<std::string>().rfind(prefix, 0) != 0 ||
      v.get<std::string>().size() == prefix.size())
    fail("expected asset \"" + prefix + "name\", got " +
         (v.is_string() ? "\"" + v.get<std::string>() + "\"" : kindOf(v)));
  std::string name = v.get<std::string>().substr(prefix.size());
  // Asks only whether the name is known and loads nothing, so a misspelt name fails while the
  // scene is read. "sprite:hair/strand_red" with kind "sprite" yields "hair/strand_red".
  if (!Assets::instance().has(kind, name)) fail("unknown asset \"" + prefix + name + "\"");
  return name;
}

// Accepts a listed name or the number of a listed value; other numbers fail. The names gathered on
// the way serve the error message, which is reached only after the whole list has been tried.
int readEnum(const Json& v, const EnumInfo& info) {
  std::string names, error;
  const std::optional<std::int64_t> number = readJson<std::int64_t>(v, error);
  for (auto& [name, value] : info.values) {
    if ((v.is_string() && v.get<std::string>() == name) || (number && *number == value))
      return value;
    names += (names.empty() ? "" : ", ") + name;
  }
  fail("expected one of " + names + ", got " +
       (v.is_string()   ? "\"" + v.get<std::string>() + "\""
        : v.is_number() ? v.dump()
                        : kindOf(v)));
}

Component* findComponent(GameObject& object, const std::string& type, const std::type_info& want,
                         Component* (*cast)(Component*)) {
  const TypeInfo* named = type.empty() ? nullptr : findType(type);
  if (!type.empty() && !named) fail("unknown component type \"" + type + "\"");
  // Without a type name the first component the cast accepts wins. With one, the first instance of
  // that type decides: if it does not fit the field, that is an error and later components are not
  // tried.
  for (auto& c : object.components()) {
    if (named && !named->isInstance(*c)) continue;
    if (Component* hit = cast(c.get())) return hit;
    if (named) fail(type + " does not fit this field");
  }
  auto known = registry().byType.find(std::type_index(want));
  fail("object \"" + object.name + "\" has no " +
       (named                              ? type
        : known != registry().byType.end() ? known->second.name
                                           : "component of the field's type"));
}

void readField(void* self, const TypeInfo& info, const std::string& key, const Json& value,
               FieldReader& r, const char* separator) {
  // The path is restored only after a successful read. When something throws, it stays extended,
  // for example "panel.speed", and so names the field at fault.
  const size_t base = r.path.size();
  r.path += separator + key;
  const FieldInfo* f = info.field(key);
  if (!f) fail("unknown field of " + info.name);
  f->read(*f, self, value, r);
  r.path.resize(base);
}

void checkLengths(const void* self, const TypeInfo& info, FieldReader& r, const char* separator) {
  // Meant to run once the keys have been read, as readRecord() does, so a list the scene never
  // mentioned is measured too. A minimum of 0 sets no limit.
  for (auto& f : info.fields)
    if (f.minLength > 0 && f.length(f, self) < f.minLength) {
      r.path += separator + f.name;
      fail("needs at least " + std::to_string(f.minLength) + " entries, has " +
           std::to_string(f.length(f, self)));
    }
}

void readRecord(void* self, const TypeInfo& info, const Json& v, FieldReader& r) {
  if (!v.is_object()) fail("expected " + info.name + " {...}, got " + kindOf(v));
  // Only keys present in the JSON are touched; other fields keep the values they had before the
  // call.
  for (auto& [key, value] : v.items()) readField(self, info, key, value, r, ".");
  checkLengths(self, info, r, ".");
}

void copyFields(void* dst, const void* src, const TypeInfo& info, const CloneMap& m) {
  // The map goes to every field's copy function, so that references can be led to the clones;
  // instantiate() therefore fills it completely before calling this.
  for (auto& f : info.fields) f.copy(f, dst, src, m);
}

}  // namespace detail

}  // namespace eng
