#pragma once
// The one family of run-time guards, for what no scene file can promise when it loads: a
// service the scene may lack (the sound service, a main camera), an index that comes from a
// button or from the game state, a field that a component fills while it runs. Each gives back
// what was asked for, or null after an error line; a line is written once per scene (again
// after the next scene load), so a fault met every frame or on every press does not flood the
// log. The caller skips that one step.
//
// What a scene file can promise is declared on the field's reflection entry instead, checked
// once at load (engine/reflect/reflect.h), and not guarded again here.
//
//   if (SoundManager* s = eng::require(SoundManager::instance, "SoundManager")) ...
//   if (GameObject* figure = eng::at(CharacterCollection, who, "Dressing: CharacterCollection"))
//   if (GameObject* palette = eng::childAt(*Grid2, temp, "MakeUpScene2: Grid2")) ...
//
// `what` names the thing asked for, with its owner where that helps: "Owner: field".

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class GameObject;

namespace detail {
/// Writes `line` as an error unless it was written already in the current scene.
void reportOnce(const std::string& line);
void reportNoEntry(std::string_view what, int index, std::size_t size);
}  // namespace detail

/// `p`, or null after the line "<what> is missing".
template <class T>
T* require(T* p, std::string_view what) {
  if (!p) detail::reportOnce(std::string(what) + " is missing");
  return p;
}

/// Entry `index` of `list`: for a list of pointers the pointer itself (a null entry is missing
/// too: "<what>[<index>] is missing"), for any other list a pointer to the entry; null after
/// the line "<what> has no entry <index> (it has <n>)" when the list has no such entry.
template <class T>
auto at(const std::vector<T>& list, int index, std::string_view what) {
  const bool inside = index >= 0 && static_cast<std::size_t>(index) < list.size();
  if (!inside) detail::reportNoEntry(what, index, list.size());
  const std::size_t i = inside ? static_cast<std::size_t>(index) : 0;
  if constexpr (std::is_pointer_v<T>)
    return inside ? require(list[i], std::string(what) + "[" + std::to_string(index) + "]")
                  : static_cast<T>(nullptr);
  else
    return inside ? &list[i] : static_cast<const T*>(nullptr);
}

/// Writes `line` as an error, once per scene as the guards above do, for a fault of run-time
/// data that no guard above names.
inline void failOnce(const std::string& line) {
  detail::reportOnce(line);
}

/// Child `index` of `object`, or null after the line "<what> has no child <index> (it has
/// <n>)".
GameObject* childAt(const GameObject& object, int index, std::string_view what);

}  // namespace eng
