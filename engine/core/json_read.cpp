/*
 * Screens JSON text for depth before the parser sees it, and turns parser exceptions into error
 * strings. The depth scan is a flat loop, so it uses no more stack on deep input.
 */
#include "engine/core/json_read.h"

#include <algorithm>

namespace eng::json_detail {

// Brackets inside strings do not count, and an escaped quote does not end a string: ["]",{}] gives
// 2.
int nesting(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::string withoutTag(const char* what) {
  const std::string text = what;
  const size_t tag = text.find("] ");
  return tag == std::string::npos ? text : text.substr(tag + 2);
}

std::string quoted(const std::string& s) {
  constexpr size_t kLongest = 40;
  if (s.size() <= kLongest) return "\"" + s + "\"";
  // Bytes of the form 10xxxxxx continue a UTF-8 character. If one fills bytes 39 and 40, cut steps
  // back from 40 to 39 and the character is dropped whole.
  size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + s.substr(0, cut) + "...\"";
}

}  // namespace eng::json_detail

namespace eng {

template <class J>
std::optional<J> parseJson(std::string_view text, std::string& error) {
  if (json_detail::nesting(text) > kMaxJsonNesting) {
    error = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  try {
    return J::parse(text);
  } catch (const typename J::exception& e) {
    error = "not valid JSON: " + json_detail::withoutTag(e.what());
    return std::nullopt;
  }
}

// The header declares these two extern, so callers link to the instantiations made here.
template std::optional<nlohmann::json> parseJson(std::string_view, std::string&);
template std::optional<nlohmann::ordered_json> parseJson(std::string_view, std::string&);

}  // namespace eng
