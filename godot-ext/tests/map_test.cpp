// The map, label and stack methods on a saved war game, as the engine receives them.

#include "extension.hpp"
#include "support/fnv1a.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::testing {
namespace {

using ::testing::HasSubstr;

// The fatal check on the type leaves this function but not the calling test, which goes on to its
// next image. It has to come before `as`, which needs the value to be an image.
void expect_image(const Value& value, std::int32_t format, std::int32_t width, std::int32_t height,
                  std::string_view fnv) {
    ASSERT_TRUE(value.is<host::Image>());
    const auto& image = value.as<host::Image>();
    EXPECT_EQ(image.format, format);
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(host::image_fnv(image), fnv);
}

// Each test gets its own fixture, so each starts from a freshly loaded game.
class Map : public Extension {
protected:
    // GoogleTest's fatal assertions cannot be used in a constructor, so after a failed load the
    // test body still runs and its failures follow from this one.
    Map() { EXPECT_EQ(call("load_game", {SAVED_GAME}), Value("")); }

    /// The FNV-1a of the result's JSON: every key in order, every figure to the bit.
    std::uint64_t hash_of(std::string_view method, const Values& arguments, Form form) {
        // A mismatch tells that something in the result changed but not what; compare the JSON
        // itself to find out.
        return sim::fnv1a(call(method, arguments, form).to_json());
    }
};

TEST_F(Map, ImagesOfTheMapAndOfTheMapModes) {
    for (const Form form : BOTH_FORMS) {
        SCOPED_TRACE(form_name(form));
        EXPECT_EQ(call("map_size", {}, form), Value(host::Vector2i{1600, 800}));
        expect_image(call("province_map_image", {}, form), 8, 1600, 800, "4ccb33453b1d151c");
        expect_image(call("elevation_image", {}, form), 0, 1600, 800, "8b7c38fe97828530");
        const Value images = call("info_images", {4, -1, -1}, form);
        // Stops the test before the two images are indexed.
        ASSERT_EQ(images.as<host::Array>().size(), 2U);
        expect_image(images[0], 5, 1024, 2, "5089ded97bae476d");
        expect_image(images[1], 11, 1024, 2, "d7cbef6909cc1c83");
        // Here the whole answer is hashed as JSON, not image by image.
        EXPECT_EQ(hash_of("info_images", {0, 5, 2}, form), 0x33870f1cd4ba6c23U);
        EXPECT_EQ(hash_of("info_images", {5, -1, 3}, form), 0xc96b9631e92f0ea6U);
    }
}

TEST_F(Map, WhatLiesWhere) {
    for (const Form form : BOTH_FORMS) {
        SCOPED_TRACE(form_name(form));
        EXPECT_EQ(call("province_at", {0, 0}, form), Value(1099));
        // The last pixel of the 1600 by 800 map. One step further right, or above the top row,
        // answers -1 and does not fail the call.
        EXPECT_EQ(call("province_at", {1599, 799}, form), Value(1241));
        EXPECT_EQ(call("province_at", {1600, 0}, form), Value(-1));
        EXPECT_EQ(call("province_at", {0, -1}, form), Value(-1));
        EXPECT_EQ(call("province_center", {1248}, form),
                  Value(host::Vector2{317.39190673828125F, 568.189208984375F}));
    }
    // A province beyond the list fails the call; -1 names the last identifier of 32 bits.
    for (const std::int64_t id : {std::int64_t{1249}, std::int64_t{-1}}) {
        // Only the dynamic form is tried, hence one error and not two. The errors must be cleared
        // before the second identifier, or the count would be off.
        EXPECT_FALSE(attempt("province_center", {id}, Form::Dynamic).ok());
        ASSERT_EQ(engine_.errors().size(), 1U);
        EXPECT_THAT(engine_.errors()[0].message, HasSubstr("QuorvelGame.province_center: "));
        engine_.clear_errors();
    }
}

TEST_F(Map, LabelsStacksMarkersAndCapitals) {
    const Value labels = call("country_labels");
    // One label for each of the 23 countries; it also guards the indexing below.
    ASSERT_EQ(labels.as<host::Array>().size(), 23U);
    EXPECT_TRUE(labels[0]["origin"].is<host::Vector2>());
    EXPECT_TRUE(labels[0]["curve"].is<host::Vector3>());
    // These checks pin the engine types of the values, while the hashes below compare their JSON
    // text.
    const Value stacks = call("unit_stacks", {false});
    EXPECT_TRUE(stacks[0]["ids"].is<host::PackedInt64Array>());
    EXPECT_TRUE(stacks[0]["path"].is<host::PackedVector2Array>());
    EXPECT_TRUE(call("battle_markers").is<host::PackedVector2Array>());
    for (const Form form : BOTH_FORMS) {
        SCOPED_TRACE(form_name(form));
        EXPECT_EQ(hash_of("country_labels", {}, form), 0x0cacde0d36b158c5U);
        EXPECT_EQ(hash_of("unit_stacks", {false}, form), 0xb279c247887e0b70U);
        EXPECT_EQ(hash_of("unit_stacks", {true}, form), 0x6c564cd5d3920396U);
        EXPECT_EQ(hash_of("battle_markers", {}, form), 0xb8cb5078224272c2U);
        EXPECT_EQ(hash_of("capitals", {}, form), 0xa5cb2856442e11f2U);
    }
}

} // namespace
} // namespace quorvel::testing
