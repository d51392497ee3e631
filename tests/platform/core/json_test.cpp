/*
 * Checks that JSON text becomes values with their kinds and member order kept, that bad text is
 * refused with a useful reason, and that pretty printing loses nothing. ParseJson gives an empty
 * result on failure and puts the reason in the error string; limits passed to it bound the text
 * size and the nesting. The last test goes full circle: parse, print, parse again, then compare
 * the compact forms.
 */
#include "platform/core/json.h"

#include <gtest/gtest.h>

#include <string>

namespace aq {
namespace {

TEST(Json, ParsesEveryKindAndKeepsMemberOrder) {
  std::string error;
  const auto v = ParseJson(R"({"b": [1, -2, 18446744073709551615, 2.5, "t", true, null], "a": {}})", &error);
  ASSERT_TRUE(v) << error;
  ASSERT_EQ(v->Keys().size(), 2u);
  EXPECT_EQ(v->Keys()[0], "b");
  const Value& b = *v->Find("b");
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(b[1].AsInt(), -2);
  EXPECT_EQ(b[2].kind(), Value::Kind::Float) << "past int64 reads as a number";
  EXPECT_EQ(b[3].AsDouble(), 2.5);
  EXPECT_EQ(b[4].AsString(), "t");
  EXPECT_TRUE(b[6].IsNull());
  EXPECT_TRUE(v->Find("a")->IsObject());
}

// Each bad text is refused with a reason that names the place.
TEST(Json, RefusesBadTextWithTheReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {R"({"a": 1, "a": 2})", "\"a\" appears twice in /"},
      {R"({"objects": [{"name": "x", "name": "y"}]})", "appears twice in /objects/0"},
      {R"({"x": 1e400})", "1e400"},
      {R"([[[[[[[[[[1]]]]]]]]]])", "nesting deeper than 8"},
      {R"({"a": 1} trailing)", "parse error"},
      {R"({"a": )", "parse error"},
      {"", "parse error"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, &error, JsonLimits{1024, 8})) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
  }
  std::string error;
  // Two thousand spaces exceed the limit of 1024, and the reason must name the size rather than a
  // parse error.
  EXPECT_FALSE(ParseJson(std::string(2000, ' '), &error, JsonLimits{1024, 8}));
  EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
}

TEST(Json, PrettyTextReadsBackTheSame) {
  const auto v = ParseJson(R"({"coin": 100, "ratio": 1.0, "name": "a\"b", "list": [], "o": {"k": [1, 2]}})");
  ASSERT_TRUE(v);
  const std::string pretty = ToJsonPretty(*v);
  // The ratio keeps its ".0" in print, so it does not turn into the integer 1.
  EXPECT_EQ(pretty,
            "{\n  \"coin\": 100,\n  \"ratio\": 1.0,\n  \"name\": \"a\\\"b\",\n  \"list\": [],\n"
            "  \"o\": {\n    \"k\": [\n      1,\n      2\n    ]\n  }\n}");
  const auto back = ParseJson(pretty);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), v->ToJson());
}

}  // namespace
}  // namespace aq
