/*
 * Checks the JSON reading helpers and the conversion from floating point to int. parseJson and
 * readJson report trouble through an empty optional and an error text instead of an exception, so
 * the tests look at both. Tables of values probe the edges of each number type, and exact messages
 * are compared, since they are what a user gets to read.
 */
#include "engine/core/json_read.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "engine/core/numbers.h"

namespace {

using nlohmann::json;

json doc(const char* text) {
  return json::parse(text);
}

TEST(JsonRead, ParseRefusesBrokenAndTooDeepTextWithoutThrowing) {
  std::string error;
  // The brackets inside the string are text and must not upset the nesting count.
  EXPECT_TRUE(eng::parseJson("{\"a\": [1, \"]]]]\"]}", error));
  // Text that breaks off, a number beyond the range of double, no text at all, and 300 nested
  // lists.
  for (const std::string& text : {std::string("{\"a\": "), std::string("1e400"), std::string(""),
                                  std::string(300, '[') + std::string(300, ']')}) {
    SCOPED_TRACE(text.substr(0, 20));
    error.clear();
    EXPECT_FALSE(eng::parseJson(text, error));
    EXPECT_FALSE(error.empty());
    // The library's own exception prefix must not reach the message.
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  }
  // One level past the limit; 256 levels are still accepted below.
  EXPECT_EQ(eng::parseJson(std::string(257, '[') + std::string(257, ']'), error), std::nullopt);
  EXPECT_EQ(error, "nested deeper than 256 levels");
  EXPECT_TRUE(eng::parseJson(std::string(256, '[') + std::string(256, ']'), error));
}

TEST(JsonRead, NumbersAreTakenOnlyWhenTheTypeHoldsThemFaithfully) {
  struct Case {
    const char* value;
    bool asInt, asUnsigned32, asFloat, asDouble;
  };
  // An integer type takes a number only if it is written as a whole number and fits: 3.0 is
  // refused, and 2147483648 fits 32 bits unsigned but not int. For float the range decides, so
  // 18446744073709551615 is taken although it gets rounded, while -1e39 is refused. Booleans and
  // strings never count as numbers.
  const Case cases[] = {
      {"0", true, true, true, true},
      {"-7", true, false, true, true},
      {"2147483647", true, true, true, true},
      {"2147483648", false, true, true, true},
      {"-2147483649", false, false, true, true},
      {"4294967296", false, false, true, true},
      {"18446744073709551615", false, false, true, true},
      {"99999999999999999999999", false, false, true, true},  // a float to the parser
      {"1.5", false, false, true, true},
      {"3.0", false, false, true, true},
      {"1e300", false, false, false, true},
      {"-1e39", false, false, false, true},
      {"true", false, false, false, false},
      {"\"5\"", false, false, false, false},
      {"null", false, false, false, false},
      {"[1]", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const json v = doc(c.value);
    std::string error;
    EXPECT_EQ(eng::readJson<int>(v, error).has_value(), c.asInt) << error;
    EXPECT_EQ(eng::readJson<std::uint32_t>(v, error).has_value(), c.asUnsigned32) << error;
    EXPECT_EQ(eng::readJson<float>(v, error).has_value(), c.asFloat) << error;
    EXPECT_EQ(eng::readJson<double>(v, error).has_value(), c.asDouble) << error;
  }
  std::string error;
  // The largest float is about 3.4028e38, so 3.5e38 is just outside and 3.4e38 just inside.
  EXPECT_EQ(eng::readJson<float>(doc("3.5e38"), error), std::nullopt);
  EXPECT_EQ(error, "expected a number that fits a float, got 3.5e+38");
  EXPECT_EQ(eng::readJson<float>(doc("3.4e38"), error), 3.4e38f);
  // The smallest 64-bit value, so this expects a long of 64 bits.
  EXPECT_EQ(eng::readJson<long>(doc("-9223372036854775808"), error),
            std::numeric_limits<long>::min());
}

TEST(JsonRead, RangesAndKindsNameWhatWasExpectedAndWhatCame) {
  struct Case {
    const char* value;
    std::string error;
  };
  // 4294967296 is 2^32 and would become 0 if it were narrowed to 32 bits before the range check,
  // which would then let it through.
  const Case cases[] = {
      {"4294967296", "expected a whole number from 0 to 63, got 4294967296"},
      {"-1", "expected a whole number from 0 to 63, got -1"},
      {"2.5", "expected a whole number from 0 to 63, got 2.5"},
      {"\"three\"", "expected a whole number from 0 to 63, got \"three\""},
      {"{}", "expected a whole number from 0 to 63, got an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(eng::readJson<int>(doc(c.value), 0, 63, error), std::nullopt) << c.value;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // Both bounds belong to the range, so 63 itself is accepted.
  EXPECT_EQ(eng::readJson<int>(doc("63"), 0, 63, error), 63);
  EXPECT_EQ(eng::readJson<float>(doc("0.5"), 0.0f, 1.0f, error), 0.5f);
  EXPECT_EQ(eng::readJson<float>(doc("1.5"), 0.0f, 1.0f, error), std::nullopt);
  EXPECT_EQ(error, "expected a number from 0 to 1, got 1.5");
  EXPECT_EQ(eng::readJson<bool>(doc("\"yes\""), error), std::nullopt);
  EXPECT_EQ(error, "expected true or false, got \"yes\"");
  EXPECT_EQ(eng::readJson<std::string>(doc("1"), error), std::nullopt);
  EXPECT_EQ(error, "expected a string, got 1");
  EXPECT_EQ(eng::readJson<std::string>(doc("\"ok\""), error), "ok");
  // Long texts are cut in messages, on a character boundary.
  EXPECT_EQ(eng::describeJson(json(std::string(39, 'a') + "\xc3\xa9" + "zzz")),
            "\"" + std::string(39, 'a') + "...\"");
}

TEST(Numbers, FloatToIntTruncatesTowardZeroAndSaturates) {
  // A plain cast of a double that is out of range or NaN is undefined in C++, so these results
  // have to come from explicit checks. 2147483647.5 is above INT_MAX but still truncates to it.
  const std::pair<double, int> cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {1e300, INT_MAX},
      {-1e300, INT_MIN},
      {std::numeric_limits<double>::infinity(), INT_MAX},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {2147483647.5, INT_MAX},
  };
  for (auto [in, out] : cases) EXPECT_EQ(eng::truncateToInt(in), out) << in;
}

}  // namespace
