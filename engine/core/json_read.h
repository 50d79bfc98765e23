#pragma once
// The one checked way our code reads JSON (scene files, prefabs, the asset catalogue, input
// scripts, preferences, the analytics spool). parseJson never throws and refuses documents
// nested deeper than kMaxJsonNesting, so nothing recursive ever walks them. readJson<T> takes a
// value only when T holds it faithfully: the right kind, a whole number inside T's range (and
// the caller's), a finite number that fits a float. Anything else is an error in words that
// say what was expected and what was found ("expected a whole number from 0 to 63, got
// 4294967296"), never an exception and never a silently cut value.
//
//   std::string error;
//   auto doc = eng::parseJson(text, error);                 // none: error says why
//   auto finger = eng::readJson<int>(e["finger"], 0, 63, error);
//   auto size = eng::readJson<float>(v, error);             // 1e300 is refused

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace eng {

inline constexpr int kMaxJsonNesting = 256;

namespace json_detail {
/// Deepest bracket nesting of `text` outside strings.
int nesting(std::string_view text);
/// nlohmann's message without its "[json.exception...] " tag.
std::string withoutTag(const char* what);
/// At most the first 40 bytes of `s`, cut on a character boundary, quoted.
std::string quoted(const std::string& s);
template <class T>
std::string show(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  } else {
    return std::to_string(v);
  }
}
}  // namespace json_detail

/// Parses `text`. On malformed or too deeply nested text returns none and sets `error`. J is
/// nlohmann::json or nlohmann::ordered_json: the parser is made once for each, in json_read.cpp,
/// not again (and inlined) in every file that reads JSON.
template <class J = nlohmann::json>
std::optional<J> parseJson(std::string_view text, std::string& error);
extern template std::optional<nlohmann::json> parseJson(std::string_view, std::string&);
extern template std::optional<nlohmann::ordered_json> parseJson(std::string_view, std::string&);

/// What `v` holds, in a few words for messages: "null", "true", "1e+300", "\"text\"", "a list",
/// "an object".
template <class J>
std::string describeJson(const J& v) {
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  if (v.is_string()) return json_detail::quoted(v.template get_ref<const std::string&>());
  return v.dump();  // null, a boolean or a number: short
}

namespace json_detail {
template <class T, class J>
std::optional<T> readNumber(const J& v, T min, T max, const std::string& expected,
                            std::string& error) {
  if constexpr (std::is_integral_v<T>) {
    if (v.is_number_unsigned()) {
      const auto u = v.template get<std::uint64_t>();
      if (std::cmp_less_equal(min, u) && std::cmp_less_equal(u, max)) return static_cast<T>(u);
    } else if (v.is_number_integer()) {
      const auto i = v.template get<std::int64_t>();
      if (std::cmp_less_equal(min, i) && std::cmp_less_equal(i, max)) return static_cast<T>(i);
    }
  } else if (v.is_number()) {
    const double d = v.template get<double>();
    if (std::isfinite(d) && d >= static_cast<double>(min) && d <= static_cast<double>(max))
      return static_cast<T>(d);
  }
  error = "expected " + expected + ", got " + describeJson(v);
  return std::nullopt;
}
}  // namespace json_detail

/// `v` as the number T when it lies in [min, max] (integers: a whole number); otherwise none,
/// and `error` = "expected a whole number from 0 to 63, got ...".
template <class T, class J>
std::optional<T> readJson(const J& v, T min, T max, std::string& error) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a range needs a number");
  const std::string what = std::is_integral_v<T> ? "a whole number" : "a number";
  return json_detail::readNumber(
      v, min, max, what + " from " + json_detail::show(min) + " to " + json_detail::show(max),
      error);
}

/// `v` as T (bool, std::string, an integer or a floating-point type) when T holds it
/// faithfully; otherwise none, and `error` = "expected ..., got ...".
template <class T, class J>
std::optional<T> readJson(const J& v, std::string& error) {
  if constexpr (std::is_same_v<T, bool>) {
    if (v.is_boolean()) return v.template get<bool>();
    error = "expected true or false, got " + describeJson(v);
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_string()) return v.template get<std::string>();
    error = "expected a string, got " + describeJson(v);
    return std::nullopt;
  } else {
    using Limits = std::numeric_limits<T>;
    const std::string what = std::is_integral_v<T>
                                 ? "a whole number that fits " +
                                       std::to_string(Limits::digits + Limits::is_signed) + " bits"
                             : std::is_same_v<T, float> ? "a number that fits a float"
                                                        : "a finite number";
    return json_detail::readNumber(v, Limits::lowest(), Limits::max(), what, error);
  }
}

}  // namespace eng
