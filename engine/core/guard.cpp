/*
 * Sends guard errors through one function that asks the current runtime whether the line is new.
 * The whole text is compared, so the same list missed at index 5 and at index 6 gives two lines.
 */
#include "engine/core/guard.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

namespace detail {

void reportOnce(const std::string& line) {
  Runtime* rt = Runtime::currentOrNull();
  // Without a runtime nothing remembers earlier lines, so each one is logged.
  if (!rt || rt->firstReport(line)) logError(line);
}

void reportNoEntry(std::string_view what, int index, std::size_t size) {
  reportOnce(std::string(what) + " has no entry " + std::to_string(index) + " (it has " +
             std::to_string(size) + ")");
}

}  // namespace detail

GameObject* childAt(const GameObject& object, int index, std::string_view what) {
  const int n = object.transform().childCount();
  if (index >= 0 && index < n) return &object.transform().child(index)->gameObject();
  detail::reportOnce(std::string(what) + " has no child " + std::to_string(index) + " (it has " +
                     std::to_string(n) + ")");
  return nullptr;
}

}  // namespace eng
