/*
 * Calls to_text on one value after another and compares the whole JSON text, so a stray space or a
 * changed key order fails a test.
 */
#include "json/writer.hpp"
#include "model/saved_fields.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace sim::json {
namespace {

using namespace std::string_literals;

TEST(JsonWriter, WritesNumbersInFull) {
    EXPECT_EQ(to_text(std::numeric_limits<u64>::max()), "18446744073709551615");
    EXPECT_EQ(to_text(std::numeric_limits<i64>::min()), "-9223372036854775808");
    // JSON has no infinity or NaN, so both become null; a whole float keeps its decimal point and
    // negative zero its sign.
    EXPECT_EQ(to_text(std::vector{0.42F, 1.0F, -0.0F, INFINITY, NAN}), "[0.42,1.0,-0.0,null,null]");
}

TEST(JsonWriter, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    // The s suffix makes a std::string of the literal's full length; as a plain C string it would
    // end at the embedded null character.
    EXPECT_EQ(to_text("\"\\\b\t\n\f\r\0\x1F/\x7F\u00E9,"s),
              "\"\\\"\\\\\\b\\t\\n\\f\\r\\u0000\\u001f/\x7F\u00E9,\"");
}

TEST(JsonWriter, WritesContainersCompactly) {
    EXPECT_EQ(to_text(std::vector<std::vector<u8>>{{}, {6, 1}}), "[[],[6,1]]");
    EXPECT_EQ(to_text(std::pair{"base"s, true}), R"(["base",true])");
    EXPECT_EQ(to_text(std::map<std::string, int>{{"b", 1}, {"a", 2}}), R"({"a":2,"b":1})");
    EXPECT_EQ(to_text(content::TemplateRole::Armored), R"("armored")");
}

TEST(JsonWriter, WritesRecordsInTableOrder) {
    EXPECT_EQ(to_text(sim::Command(sim::AssignToArmy{{3}, std::nullopt, {{4}, {9}}})),
              R"({"AssignToArmy":{"country":3,"army":null,"divisions":[4,9]}})");
    EXPECT_EQ(to_text(war::War{{1}, {2}, {-5}}),
              R"({"attacker":1,"defender":2,"since":{"hours":-5}})");
}

} // namespace
} // namespace sim::json
