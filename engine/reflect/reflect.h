#pragma once
// Component type registry: fields and operations described once, outside the class: in the
// folder's *_types.cpp beside the register function that uses them, in the class's namespace, so
// that the class's header needs neither this file nor the JSON library. Enums and records come
// before the types whose fields hold them.
//
//   ENG_REFLECT(SpriteRenderer,
//               ENG_FIELD(sprite),
//               ENG_FIELD_MIN(TaskSound, 5),  // a list indexed up to 4: shorter is refused
//               ENG_FIELD(Grid2, eng::hasChild(2)),              // refused without child 2
//               ENG_FIELD(Areas, eng::needs<MeshCollider>()),    // every entry carries one
//               ENG_OP(loadedscene),          // void loadedscene()
//               ENG_OP(SelectAscene))         // void SelectAscene(int temp)
//   ENG_ENUM(DrawMode, Default, CustomBrush, FloodFill)
//   ENG_RECORD(DressDetail, ENG_FIELD(CollectionOFITems))
//
// Scene keys are the C++ identifiers; a type's scene name is the class name. Types become
// usable in scene files only through registerType<T>(), called from one explicit list.
//
// A reference field may carry requirements (required(), needs<T...>(), hasChild(i); on a list
// they hold for every entry). The loader checks them once every reference of the file is
// resolved and refuses the file with one line naming file, object and field, so the component
// can rely on them from its first frame and never checks them again.
//
// Field kinds: bool, int, float, std::string, glm::vec2/3/4, Color (also "#rrggbb[aa]"),
// Color32, ENG_ENUM enums, GameObject* ("@id"), Component-derived T* ("@id:Type" or "@id"),
// std::shared_ptr<T> assets with AssetKind<T> ("kind:name"), ENG_RECORD records, std::vector
// of each, and std::vector<Action> (engine/reflect/action.h).

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/action.h"
#include "engine/reflect/assets.h"

namespace eng {

using Json = nlohmann::ordered_json;

/// A value that does not fit its field; the loader adds file, object and field.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What field readers need from the loader: references are resolved once every object exists.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  /// Where inside the field the reader is ("[2].items"); readers append and restore it.
  std::string path;
  /// What a resolved reference is given to: `out` as passed to resolveLater, the object and the
  /// type part ("" when absent). May throw FieldError.
  using Assign = void (*)(void* out, GameObject& object, const std::string& type);
  /// Resolves `ref` ("@id" or "@id:Type") later and calls `assign` with `out`.
  virtual void resolveLater(std::string ref, Assign assign, void* out) = 0;
};

/// Original -> copy, for references while cloning an object tree.
struct CloneMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  GameObject* map(GameObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};

/// What a reference field (or each entry of a list of them) must name once its file is loaded:
/// every requirement includes being set. See required(), needs() and hasChild().
struct Requirement {
  /// Why `object` does not meet it ("object \"panel\" has no child 2 (it has 1)"), else "".
  std::function<std::string(const GameObject& object)> check;
};

/// Set: not null, and no null entry in a list.
Requirement required();
/// Set, to an object that has a child at `index` (the child a component reaches by number).
Requirement hasChild(int index);

namespace detail {
const std::string& sceneNameOf(const std::type_info& type);
}

/// Set, to an object (or a component's object) that carries a component of each type T.
template <class... T>
Requirement needs() {
  return {[](const GameObject& o) {
    std::string why;
    ((why.empty() && !o.getComponent<T>()
          ? why = "object \"" + o.name + "\" has no " + detail::sceneNameOf(typeid(T))
          : why),
     ...);
    return why;
  }};
}

/// A member pointer (of data or of a function) kept as bytes beside plain functions that know
/// its type and read it back: a few hundred fields then share a few functions each, where a
/// closure per field would bring its own type, code and type name into the program.
struct MemberBytes {
  alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};

  template <class P>
  static MemberBytes of(P member) {
    static_assert(sizeof(P) <= sizeof(bytes) && std::is_trivially_copyable_v<P>);
    MemberBytes out;
    std::memcpy(out.bytes, &member, sizeof(P));
    return out;
  }
  template <class P>
  P as() const {
    P member;
    std::memcpy(&member, bytes, sizeof(P));
    return member;
  }
};

struct FieldInfo {
  std::string name;
  size_t minLength = 0;  // lists only: fewer entries are refused at load
  MemberBytes member;    // the field, for the functions below
  std::vector<Requirement> requirements;
  /// Checked once the file's references are resolved: the first unmet requirement of this field
  /// (or of the records it holds), as the place inside the field ("[2]", "[1].slot") and why.
  /// None for a field that has none.
  std::string (*unmet)(const FieldInfo& f, const void* self, std::string& place) = nullptr;
  void (*read)(const FieldInfo& f, void* self, const Json& value, FieldReader& reader) = nullptr;
  void (*copy)(const FieldInfo& f, void* self, const void* original, const CloneMap& map) = nullptr;
  size_t (*length)(const FieldInfo& f, const void* self) = nullptr;  // lists only
};

struct OpInfo {
  std::string name;
  MemberBytes member;                                             // the member function
  void (*call)(const OpInfo& op, void* self, int arg) = nullptr;  // no-argument ones ignore `arg`
  bool takesInt = false;
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::unique_ptr<Component> (*create)() = nullptr;  // components only
  void* (*self)(Component&) = nullptr;               // the component as its own type
  bool (*isInstance)(const Component&) = nullptr;    // the component is this type (or derived)

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  void add(FieldInfo f) { fields.push_back(std::move(f)); }
  void add(OpInfo o) { ops.push_back(std::move(o)); }
};

struct EnumInfo {
  std::vector<std::pair<std::string, int>> values;
};

/// The first requirement of the component's registered fields that it does not meet, as
/// `field "Grid2": object "panel" has no child 2 (it has 1)`; "" when all are met (or the type
/// is not registered). The loader refuses a file for it; fixtures built in code can ask too.
std::string unmetRequirement(Component& component);

/// Makes a registered type known to scene files; the same type again replaces it.
void registerTypeInfo(std::type_index type, TypeInfo info);
/// The registered type of the component (its exact class), or none.
const TypeInfo* typeOf(const Component& component);
const TypeInfo* findType(std::string_view name);
/// Calls an operation by name; false and a log line when the type or operation is unknown.
bool invoke(Component& component, std::string_view op);
bool invoke(Component& component, std::string_view op, int arg);

/// Copies an object tree with its components' reflected fields; references into the copied tree
/// point to the copies. The copy is created and enabled like any new object.
GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);

namespace detail {

[[noreturn]] void fail(const std::string& message);
std::string kindOf(const Json& value);
int readInt(const Json& value);
float readFloat(const Json& value);
glm::vec4 readVec(const Json& value, int n, bool colour);
Color32 readColor32(const Json& value);
std::string readRef(const Json& value);                          // "" for null
std::string readAssetName(const Json& value, const char* kind);  // "" for null
int readEnum(const Json& value, const EnumInfo& info);
Component* findComponent(GameObject& object, const std::string& type, const std::type_info& want,
                         Component* (*cast)(Component*));

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(engRecordInfo(static_cast<T*>(nullptr)))>>
    : std::true_type {};

/// How a field kind reads from a scene file and copies into a clone. No definition: the field's
/// type is not a supported kind.
template <class T, class = void>
struct Codec;

template <class T>
struct PlainCopy {
  static void copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
  static void read(bool& out, const Json& v, FieldReader&) {
    if (!v.is_boolean()) fail("expected bool, got " + kindOf(v));
    out = v.get<bool>();
  }
};
template <>
struct Codec<int> : PlainCopy<int> {
  static void read(int& out, const Json& v, FieldReader&) { out = readInt(v); }
};
template <>
struct Codec<float> : PlainCopy<float> {
  static void read(float& out, const Json& v, FieldReader&) { out = readFloat(v); }
};
template <>
struct Codec<std::string> : PlainCopy<std::string> {
  static void read(std::string& out, const Json& v, FieldReader&) {
    if (!v.is_string()) fail("expected string, got " + kindOf(v));
    out = v.get<std::string>();
  }
};
template <>
struct Codec<glm::vec2> : PlainCopy<glm::vec2> {
  static void read(glm::vec2& out, const Json& v, FieldReader&) {
    out = glm::vec2(readVec(v, 2, false));
  }
};
template <>
struct Codec<glm::vec3> : PlainCopy<glm::vec3> {
  static void read(glm::vec3& out, const Json& v, FieldReader&) {
    out = glm::vec3(readVec(v, 3, false));
  }
};
template <>  // also eng::Color
struct Codec<glm::vec4> : PlainCopy<glm::vec4> {
  static void read(glm::vec4& out, const Json& v, FieldReader&) { out = readVec(v, 4, true); }
};
template <>
struct Codec<Color32> : PlainCopy<Color32> {
  static void read(Color32& out, const Json& v, FieldReader&) { out = readColor32(v); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCopy<T> {
  static void read(T& out, const Json& v, FieldReader&) {
    out = static_cast<T>(readEnum(v, engEnumInfo(static_cast<T*>(nullptr))));
  }
};

template <>
struct Codec<GameObject*> {
  static void read(GameObject*& out, const Json& v, FieldReader& r) {
    out = nullptr;
    std::string ref = readRef(v);
    if (ref.empty()) return;
    r.resolveLater(
        ref,
        [](void* to, GameObject& o, const std::string& type) {
          if (!type.empty())
            fail("expected an object reference \"@id\", got a component reference");
          *static_cast<GameObject**>(to) = &o;
        },
        &out);
  }
  static void copy(GameObject*& dst, GameObject* const& src, const CloneMap& m) {
    dst = m.map(src);
  }
};

template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void read(T*& out, const Json& v, FieldReader& r) {
    out = nullptr;
    std::string ref = readRef(v);
    if (ref.empty()) return;
    r.resolveLater(
        ref,
        [](void* to, GameObject& o, const std::string& type) {
          *static_cast<T**>(to) = static_cast<T*>(findComponent(
              o, type, typeid(T), [](Component* c) -> Component* { return dynamic_cast<T*>(c); }));
        },
        &out);
  }
  static void copy(T*& dst, T* const& src, const CloneMap& m) {
    dst = static_cast<T*>(m.map(static_cast<Component*>(src)));
  }
};

template <class T>
struct Codec<std::shared_ptr<T>> : PlainCopy<std::shared_ptr<T>> {
  static void read(std::shared_ptr<T>& out, const Json& v, FieldReader&) {
    std::string name = readAssetName(v, AssetKind<T>::name);
    out = name.empty() ? nullptr : Assets::instance().get<T>(name);
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void read(std::vector<T>& out, const Json& v, FieldReader& r) {
    if (!v.is_array()) fail("expected list, got " + kindOf(v));
    out.clear();
    out.resize(v.size());  // before reading: deferred references keep element addresses
    const size_t base = r.path.size();
    for (size_t i = 0; i < v.size(); ++i) {
      r.path += "[" + std::to_string(i) + "]";
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        Codec<bool>::read(b, v[i], r);
        out[i] = b;
      } else {
        Codec<T>::read(out[i], v[i], r);
      }
      r.path.resize(base);
    }
  }
  static void copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& m) {
    dst = src;
    if constexpr (!std::is_same_v<T, bool>)
      for (size_t i = 0; i < src.size(); ++i) Codec<T>::copy(dst[i], src[i], m);
  }
};

void readAction(Action& out, const Json& v, FieldReader& r);
void copyAction(Action& dst, const Action& src, const CloneMap& m);

template <>
struct Codec<Action> {
  static void read(Action& out, const Json& v, FieldReader& r) { readAction(out, v, r); }
  static void copy(Action& dst, const Action& src, const CloneMap& m) { copyAction(dst, src, m); }
};

/// Reads one field by its scene key; `separator` goes before the key in the reader's path.
void readField(void* self, const TypeInfo& info, const std::string& key, const Json& value,
               FieldReader& r, const char* separator);
/// Refuses lists shorter than their declared minimum.
void checkLengths(const void* self, const TypeInfo& info, FieldReader& r, const char* separator);
void readRecord(void* self, const TypeInfo& info, const Json& v, FieldReader& r);
void copyFields(void* dst, const void* src, const TypeInfo& info, const CloneMap& m);

template <class T>
struct Codec<T, std::enable_if_t<IsRecord<T>::value>> {
  static void read(T& out, const Json& v, FieldReader& r) {
    readRecord(&out, engRecordInfo(static_cast<T*>(nullptr)), v, r);
  }
  static void copy(T& dst, const T& src, const CloneMap& m) {
    copyFields(&dst, &src, engRecordInfo(static_cast<T*>(nullptr)), m);
  }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

/// The first of `reqs` that `object` does not meet, or "".
std::string unmetBy(const GameObject* object, const std::vector<Requirement>& reqs);
/// The first unmet requirement of the fields of a record.
std::string unmetIn(const void* self, const TypeInfo& info, std::string& place);

// What a requirement looks at in a field's value: the object it names (a component's object); a
// list, entry by entry; a record, field by field (by their own requirements); an asset, that it
// is set.
template <class M>
std::string unmetOf(const M& value, const std::vector<Requirement>& reqs, std::string& place) {
  if constexpr (std::is_same_v<M, GameObject*>) {
    return unmetBy(value, reqs);
  } else if constexpr (std::is_pointer_v<M>) {
    return unmetBy(value ? &value->gameObject() : nullptr, reqs);
  } else if constexpr (IsVector<M>::value) {
    const size_t base = place.size();
    for (size_t i = 0; i < value.size(); ++i) {
      place += "[" + std::to_string(i) + "]";
      if (std::string why = unmetOf(value[i], reqs, place); !why.empty()) return why;
      place.resize(base);
    }
    return {};
  } else if constexpr (IsRecord<M>::value) {
    return unmetIn(&value, engRecordInfo(static_cast<M*>(nullptr)), place);
  } else {  // an asset: set
    return reqs.empty() || value ? std::string() : std::string("must be set");
  }
}

template <class M>
struct HoldsRecords : IsRecord<M> {};
template <class M>
struct HoldsRecords<std::vector<M>> : IsRecord<M> {};

// The functions of a field `M C::*` of Self, shared by every such field.
template <class Self, class M, class C>
struct FieldOps {
  static const M& of(const FieldInfo& f, const void* self) {
    return static_cast<const Self*>(self)->*f.member.as<M C::*>();
  }
  static M& of(const FieldInfo& f, void* self) {
    return static_cast<Self*>(self)->*f.member.as<M C::*>();
  }
  static std::string unmet(const FieldInfo& f, const void* self, std::string& place) {
    return unmetOf(of(f, self), f.requirements, place);
  }
  static void read(const FieldInfo& f, void* self, const Json& v, FieldReader& r) {
    Codec<M>::read(of(f, self), v, r);
  }
  static void copy(const FieldInfo& f, void* dst, const void* src, const CloneMap& m) {
    Codec<M>::copy(of(f, dst), of(f, src), m);
  }
  static size_t length(const FieldInfo& f, const void* self) { return of(f, self).size(); }
};

template <class Self, class M, class C, class... R>
FieldInfo makeField(const char* name, M C::*member, size_t minLength, R... requirements) {
  using Ops = FieldOps<Self, M, C>;
  FieldInfo f;
  f.name = name;
  f.minLength = minLength;
  f.member = MemberBytes::of(member);
  f.requirements = {std::move(requirements)...};
  if constexpr (sizeof...(R) > 0 || HoldsRecords<M>::value) f.unmet = &Ops::unmet;
  f.read = &Ops::read;
  f.copy = &Ops::copy;
  if constexpr (IsVector<M>::value) f.length = &Ops::length;
  return f;
}

template <class Self, class M, class C, class... R>
FieldInfo makeListField(const char* name, M C::*member, size_t minLength, R... requirements) {
  static_assert(IsVector<M>::value, "ENG_FIELD_MIN needs a std::vector field");
  return makeField<Self>(name, member, minLength, std::move(requirements)...);
}

template <class Self, class C>
OpInfo makeOp(const char* name, void (C::*fn)()) {
  using Fn = void (C::*)();
  return {
      name, MemberBytes::of(fn),
      [](const OpInfo& op, void* self, int) { (static_cast<Self*>(self)->*op.member.as<Fn>())(); },
      false};
}
template <class Self, class C>
OpInfo makeOp(const char* name, void (C::*fn)(int)) {
  using Fn = void (C::*)(int);
  return {name, MemberBytes::of(fn),
          [](const OpInfo& op, void* self, int arg) {
            (static_cast<Self*>(self)->*op.member.as<Fn>())(arg);
          },
          true};
}

template <class... Parts>
void addAll(TypeInfo& info, Parts&&... parts) {
  (info.add(std::forward<Parts>(parts)), ...);
}

}  // namespace detail

/// Makes T (a default-constructible component with ENG_REFLECT) usable in scene files.
template <class T>
void registerType() {
  static_assert(std::is_base_of_v<Component, T>, "registerType needs a component type");
  TypeInfo info = engTypeInfo(static_cast<T*>(nullptr));
  info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
  info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  registerTypeInfo(std::type_index(typeid(T)), std::move(info));
}

}  // namespace eng

// ---- Macros ------------------------------------------------------------------------------

#define ENG_FIELD(member, ...) \
  ::eng::detail::makeField<EngSelf_>(#member, &EngSelf_::member, 0 __VA_OPT__(, ) __VA_ARGS__)
#define ENG_FIELD_MIN(member, count, ...)                            \
  ::eng::detail::makeListField<EngSelf_>(#member, &EngSelf_::member, \
                                         count __VA_OPT__(, ) __VA_ARGS__)
#define ENG_OP(member) ::eng::detail::makeOp<EngSelf_>(#member, &EngSelf_::member)

#define ENG_REFLECT(Type, ...)                               \
  inline ::eng::TypeInfo engTypeInfo(Type*) {                \
    using EngSelf_ [[maybe_unused]] = Type;                  \
    ::eng::TypeInfo info_;                                   \
    info_.name = #Type;                                      \
    ::eng::detail::addAll(info_ __VA_OPT__(, ) __VA_ARGS__); \
    return info_;                                            \
  }

#define ENG_RECORD(Type, ...)                               \
  inline const ::eng::TypeInfo& engRecordInfo(Type*) {      \
    static const ::eng::TypeInfo info_ = [] {               \
      using EngSelf_ [[maybe_unused]] = Type;               \
      ::eng::TypeInfo i_;                                   \
      i_.name = #Type;                                      \
      ::eng::detail::addAll(i_ __VA_OPT__(, ) __VA_ARGS__); \
      return i_;                                            \
    }();                                                    \
    return info_;                                           \
  }

#define ENG_PARENS_ ()
#define ENG_EXPAND_(...) ENG_EXPAND3_(ENG_EXPAND3_(ENG_EXPAND3_(ENG_EXPAND3_(__VA_ARGS__))))
#define ENG_EXPAND3_(...) ENG_EXPAND2_(ENG_EXPAND2_(ENG_EXPAND2_(ENG_EXPAND2_(__VA_ARGS__))))
#define ENG_EXPAND2_(...) ENG_EXPAND1_(ENG_EXPAND1_(ENG_EXPAND1_(ENG_EXPAND1_(__VA_ARGS__))))
#define ENG_EXPAND1_(...) __VA_ARGS__
#define ENG_FOR_EACH_(macro, type, ...) \
  __VA_OPT__(ENG_EXPAND_(ENG_FOR_EACH_STEP_(macro, type, __VA_ARGS__)))
#define ENG_FOR_EACH_STEP_(macro, type, first, ...) \
  macro(type, first) __VA_OPT__(ENG_FOR_EACH_AGAIN_ ENG_PARENS_(macro, type, __VA_ARGS__))
#define ENG_FOR_EACH_AGAIN_() ENG_FOR_EACH_STEP_
#define ENG_ENUM_VALUE_(Type, value) {#value, static_cast<int>(Type::value)},

#define ENG_ENUM(Type, ...)                                                                  \
  inline const ::eng::EnumInfo& engEnumInfo(Type*) {                                         \
    static const ::eng::EnumInfo info_{{ENG_FOR_EACH_(ENG_ENUM_VALUE_, Type, __VA_ARGS__)}}; \
    return info_;                                                                            \
  }
