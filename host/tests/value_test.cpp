/*
 * Checks Value on its own, without loading a library or a host. One test compares the exact JSON
 * text of values of many types, the other the type a Value reports and the exceptions it throws
 * when read as the wrong type or at a missing place.
 */
#include "host/value.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(Value, RendersJsonAsTheKnownAnswersWriteIt) {
    // The comparison is of text, so spacing, digits and key order count. Whole floats keep their
    // `.0`, dictionaries keep insertion order, keys of other types are written as strings, so 3
    // becomes "3", and an Image shows a digest in place of its bytes.
    const std::vector<std::pair<Value, const char*>> cases{
        {Value(), "null"},
        {true, "true"},
        {-7, "-7"},
        {1.0, "1.0"},
        {-1.05, "-1.05"},
        {0.2348490548083731, "0.2348490548083731"},
        {"a \"quoted\" \\ line\n", R"("a \"quoted\" \\ line\n")"},
        {StringName{"name"}, R"("name")"},
        {NodePath{"a/b"}, R"("a/b")"},
        // 32-bit floats are widened, then printed in the fewest digits that read back.
        {Vector2{985.4105834960938F, 39.828468322753906F},
         "[985.4105834960938,39.828468322753906]"},
        {Vector2i{1600, -800}, "[1600,-800]"},
        {Vector3{1, 0.5F, -2}, "[1.0,0.5,-2.0]"},
        {Color{0.501960813999176F, 0, 1, 1}, "[0.501960813999176,0.0,1.0,1.0]"},
        {PackedInt32Array{1936, 4, 30, 0}, "[1936,4,30,0]"},
        {PackedInt64Array{}, "[]"},
        {PackedStringArray{"x", "y"}, R"(["x","y"])"},
        {PackedVector2Array{{0.5F, 1}}, "[[0.5,1.0]]"},
        {PackedByteArray{0, 255}, "[0,255]"},
        {Array{1, "two", Array{}}, R"([1,"two",[]])"},
        {Dictionary{{"z", 1}, {"a", Dictionary{}}}, R"({"z":1,"a":{}})"},
        {Dictionary{{StringName{"s"}, 1}, {NodePath{"n"}, 2}, {3, 4}}, R"({"s":1,"n":2,"3":4})"},
        {Image{.format = 5, .width = 0, .height = 0, .bytes = {}},
         R"({"format":5,"width":0,"height":0,"fnv":"cbf29ce484222325"})"},
        {Image{.format = 0, .width = 1, .height = 1, .bytes = {'a'}},
         R"({"format":0,"width":1,"height":1,"fnv":"af63dc4c8601ec8c"})"},
    };
    for (const auto& [value, json] : cases) {
        EXPECT_EQ(value.to_json(), json);
    }
}

TEST(Value, KnowsItsEngineTypeAndRefusesAnother) {
    EXPECT_EQ(Value(Image{}).type(), Type::Object);
    EXPECT_EQ(Value(PackedVector2Array{}).type(), Type::PackedVector2Array);
    EXPECT_EQ(Value(3).type(), Type::Int);
    // `as` does not convert: an integer 3 read as a double throws instead of giving 3.0.
    EXPECT_THROW((void)Value(3).as<double>(), std::logic_error);

    // Being const, the value cannot gain entries by lookup, so an absent key throws, as does index
    // 1 of a list of one.
    const Value dictionary = Dictionary{{"list", Array{7}}};
    EXPECT_EQ(dictionary["list"][0], Value(7));
    EXPECT_THROW((void)dictionary["absent"], std::out_of_range);
    EXPECT_THROW((void)dictionary["list"][1], std::out_of_range);
}

} // namespace
} // namespace host
