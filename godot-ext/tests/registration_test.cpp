/*
 * Checks what the extension registers with the host: one class, QuorvelGame, and its methods. The
 * expected methods stand in TABLE, one Row each, and the second test walks the table and the
 * registered methods side by side. Order therefore counts as much as content: a method added,
 * dropped or moved in the registration needs the same change in TABLE. The metadata expected for a
 * type comes from metadata_of, for arguments and results alike.
 */
#include "extension.hpp"

#include <string>
#include <utility>
#include <vector>

namespace quorvel::testing {
namespace {

using host::Type;

// One expected method. Parameter names and their order are compared as well as their types, so
// renaming a parameter in the registration breaks its row.
struct Row {
    std::string name;
    std::vector<std::pair<std::string, Type>> parameters;
    Type result; ///< Nil: nothing
    // Adds bit 4 to the expected flags: a shared method must have 1 | 4 = 5, any other exactly 1.
    bool shared;
};

// Short names keep the rows readable. NONE also decides whether a result is expected at all.
constexpr Type INT = Type::Int;
constexpr Type NONE = Type::Nil;

// Image is an Object of class Image; every other result has no class.
const std::vector<Row> TABLE = {
    {"load_content", {{"packs", Type::Array}, {"seed", INT}}, Type::String, false},
    {"new_game", {{"seed", INT}}, NONE, false},
    {"content_info", {}, Type::Dictionary, true},
    {"save_game", {{"path", Type::String}}, Type::String, true},
    {"load_game", {{"path", Type::String}}, Type::String, false},
    {"map_size", {}, Type::Vector2i, true},
    {"province_map_image", {}, Type::Object, true},
    {"elevation_image", {}, Type::Object, true},
    {"info_images", {{"mode", INT}, {"selected", INT}, {"player", INT}}, Type::Array, true},
    {"province_at", {{"x", INT}, {"y", INT}}, INT, true},
    {"country_labels", {}, Type::Array, true},
    {"capitals", {}, Type::Array, true},
    {"province_center", {{"id", INT}}, Type::Vector2, true},
    {"advance",
     {{"delta", Type::Float}, {"paused", Type::Bool}, {"speed", INT}, {"player", INT}},
     Type::Dictionary,
     false},
    {"date", {}, Type::PackedInt32Array, true},
    {"country_count", {}, INT, true},
    {"province_info", {{"id", INT}}, Type::Dictionary, true},
    {"state_info", {{"id", INT}}, Type::Dictionary, true},
    {"country_info", {{"id", INT}}, Type::Dictionary, true},
    {"at_war", {{"a", INT}, {"b", INT}}, Type::Bool, true},
    {"economy_info", {{"id", INT}}, Type::Dictionary, true},
    {"can_build", {{"country", INT}, {"state", INT}, {"kind", INT}}, Type::String, true},
    {"army_info", {{"id", INT}}, Type::Dictionary, true},
    {"template_preview", {{"battalions", Type::PackedInt32Array}}, Type::Dictionary, true},
    {"unit_stacks", {{"per_state", Type::Bool}}, Type::Array, true},
    {"battle_markers", {}, Type::PackedVector2Array, true},
    {"division_info", {{"id", INT}}, Type::Dictionary, true},
    {"armies_info", {{"country", INT}}, Type::Array, true},
    {"commanders_info", {{"country", INT}}, Type::Array, true},
    {"unassigned_divisions", {{"country", INT}}, Type::PackedInt64Array, true},
    {"create_army", {{"country", INT}}, NONE, false},
    {"disband_army", {{"country", INT}, {"army", INT}}, NONE, false},
    {"assign_to_army",
     {{"country", INT}, {"army", INT}, {"ids", Type::PackedInt64Array}},
     NONE,
     false},
    {"assign_commander", {{"country", INT}, {"army", INT}, {"commander", INT}}, NONE, false},
    {"division_exists", {{"id", INT}}, Type::Bool, true},
    {"set_player", {{"new", INT}, {"old", INT}}, NONE, false},
    {"declare_war", {{"country", INT}, {"target", INT}}, NONE, false},
    {"annex", {{"province", INT}, {"country", INT}}, NONE, false},
    {"set_production", {{"country", INT}, {"equipment", INT}, {"factories", INT}}, NONE, false},
    {"queue_construction", {{"country", INT}, {"state", INT}, {"kind", INT}}, NONE, false},
    {"cancel_construction", {{"country", INT}, {"index", INT}}, NONE, false},
    {"recruit", {{"country", INT}, {"template", INT}, {"province", INT}}, NONE, false},
    {"add_template",
     {{"country", INT}, {"name", Type::String}, {"battalions", Type::PackedInt32Array}},
     NONE,
     false},
    {"move_divisions",
     {{"country", INT}, {"ids", Type::PackedInt64Array}, {"target", INT}},
     Type::Dictionary,
     false},
    {"stop_divisions", {{"country", INT}, {"ids", Type::PackedInt64Array}}, NONE, false},
    {"demo_war", {{"player", INT}}, Type::Array, false},
};

// Int gives 4, Float 10 and the remaining types 0, so the four arguments of "advance" (Float,
// Bool, Int, Int) must carry 10, 0, 4 and 4.
std::int32_t metadata_of(Type type) {
    if (type == INT) {
        return 4;
    }
    return type == Type::Float ? 10 : 0;
}

// Adds nothing to Extension; it gives these tests a suite name of their own.
class Registration : public Extension {};

TEST_F(Registration, RegistersAnExposedNodeThatDoesNotRunInTheEditor) {
    // Exactly one class: a helper class registered beside the game would fail here.
    ASSERT_EQ(engine_.classes().size(), 1U);
    const host::Class& game = engine_.find_class("QuorvelGame");
    EXPECT_EQ(game.parent, "Node");
    EXPECT_TRUE(game.is_exposed);
    EXPECT_TRUE(game.is_runtime);
    EXPECT_FALSE(game.is_virtual || game.is_abstract);
}

TEST_F(Registration, RegistersTheMethodsAsTabledInOrder) {
    const host::Class& game = engine_.find_class("QuorvelGame");
    // Fatal on a mismatch, because the loop indexes the registered methods by the table's length
    // and would read past the end of a shorter list.
    ASSERT_EQ(game.methods.size(), TABLE.size());
    for (std::size_t i = 0; i < TABLE.size(); ++i) {
        const Row& row = TABLE[i];
        const host::Method& method = game.methods[i];
        // Puts the method's name on each failure below, which would otherwise show just two
        // differing values.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(method.name, row.name);
        EXPECT_EQ(method.flags, row.shared ? 1U | 4U : 1U);
        // No argument has a default, so script callers have to pass every one.
        EXPECT_EQ(method.default_count, 0U);
        // Fatal for the same reason as the method count: the inner loop indexes both lists by `p`.
        ASSERT_EQ(method.arguments.size(), row.parameters.size());
        for (std::size_t p = 0; p < row.parameters.size(); ++p) {
            EXPECT_EQ(method.arguments[p].name, row.parameters[p].first);
            EXPECT_EQ(method.arguments[p].type, row.parameters[p].second);
            EXPECT_EQ(method.arguments[p].metadata, metadata_of(row.parameters[p].second));
            // No row takes an Object, hence no argument names a class.
            EXPECT_EQ(method.arguments[p].class_name, "");
        }
        // Both sides must agree before result[0] is read; a method without a result has no entry
        // to look at.
        ASSERT_EQ(method.has_result(), row.result != NONE);
        if (method.has_result()) {
            EXPECT_EQ(method.result[0].type, row.result);
            EXPECT_EQ(method.result[0].metadata, metadata_of(row.result));
            // Object results have to name their class, so "province_map_image" expects "Image",
            // while "info_images" returns an Array and expects an empty name.
            EXPECT_EQ(method.result[0].class_name, row.result == Type::Object ? "Image" : "");
        }
    }
}

} // namespace
} // namespace quorvel::testing
