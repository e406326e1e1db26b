/*
 * Pins down how one parsed TOML table is merged over another. Most tests are lists of cases:
 * expect_merges lays the layers of each case over an empty table, first to last, and compares the
 * result with the expected text, parsed the same way. Array entries are matched by id and merged
 * in place, other tables are merged key by key, and what fits neither is replaced.
 */
#include "content/merge.hpp"
#include "content/parse.hpp"
#include "support/text.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace sim::content {
namespace {

// A text that does not parse fails the test but yields an empty table, so the remaining cases
// still run.
Table toml(std::string_view text) {
    auto table = parse("test.toml", text);
    EXPECT_TRUE(table) << table.error().text();
    return table ? std::move(*table) : Table{};
}

// std::initializer_list does not own its elements, so a Case must not be kept beyond the call it
// is written in.
struct Case {
    std::initializer_list<std::string_view> layers; ///< each merged over those before it
    std::string_view expected;
};

void expect_merges(std::initializer_list<Case> cases) {
    for (const Case& each : cases) {
        Table merged;
        for (const std::string_view layer : each.layers) {
            merge_table(merged, toml(layer));
        }
        EXPECT_TRUE(merged == toml(each.expected)) << "expected " << each.expected;
    }
}

constexpr std::string_view THREE = "e = [{id = 'rifles', cost = 1, unit = 'x'}, "
                                   "{id = 'artillery', cost = 2, unit = 'y'}, {id = 'trucks'}]";

// The first layer meets an empty table, so there is nothing to match: remove flags and repeated
// ids stay in as plain data.
TEST(Merge, LaysDownTheFirstTableAsItIs) {
    expect_merges({
        {{"e = [{id = 'a', remove = true}, {id = 'a'}]"},
         "e = [{id = 'a', remove = true}, {id = 'a'}]"},
        {{"[rules]\nx = 1", ""}, "[rules]\nx = 1"},
    });
}

TEST(Merge, ChangesAddsAndRemovesEntriesById) {
    // A changed entry keeps its place and the fields not named: artillery stays second with unit
    // 'y' while its cost becomes 9000, and mortars goes to the end. Removing an unknown id adds
    // nothing. An entry removed and then given again starts afresh, without its old fields.
    expect_merges({
        {{THREE, "e = [{id = 'artillery', cost = 9000}, {id = 'mortars'}]"},
         "e = [{id = 'rifles', cost = 1, unit = 'x'}, {id = 'artillery', cost = 9000, unit = 'y'},"
         "     {id = 'trucks'}, {id = 'mortars'}]"},
        {{THREE, "e = [{id = 'rifles', remove = true}]"},
         "e = [{id = 'artillery', cost = 2, unit = 'y'}, {id = 'trucks'}]"},
        {{THREE, "e = [{id = 'tanks', remove = true}]"}, THREE},
        {{THREE, "e = [{id = 'trucks', remove = false}]"}, THREE},
        // Whatever "remove" holds, it is taken out; only true removes.
        {{THREE, "e = [{id = 'trucks', remove = 'yes'}, {id = 'mortars', remove = 1}]"},
         "e = [{id = 'rifles', cost = 1, unit = 'x'}, {id = 'artillery', cost = 2, unit = 'y'},"
         "     {id = 'trucks'}, {id = 'mortars'}]"},
        // Each entry sees the array as the ones before it left it.
        {{THREE,
          "e = [{id = 'x', a = 1}, {id = 'x', b = 2}, {id = 'y'}, {id = 'y', remove = true}]"},
         "e = [{id = 'rifles', cost = 1, unit = 'x'}, {id = 'artillery', cost = 2, unit = 'y'},"
         "     {id = 'trucks'}, {id = 'x', a = 1, b = 2}]"},
        {{THREE, "e = [{id = 'trucks', remove = true}, {id = 'trucks', cost = 3}]"},
         "e = [{id = 'rifles', cost = 1, unit = 'x'}, {id = 'artillery', cost = 2, unit = 'y'},"
         "     {id = 'trucks', cost = 3}]"},
    });
}

TEST(Merge, MatchesTheFirstTableWithAnEqualId) {
    // The integer 1 and the float 1.0 are different ids: {id = 1} is appended, and {id = 1.0, n =
    // 1} then changes the first entry.
    expect_merges({
        // Of two equal ids the first matches; what has no id never does.
        {{"e = [{x = 1}, {id = 'a', n = 1}, {id = 'a', n = 2}]", "e = [{id = 'a', n = 3}]"},
         "e = [{x = 1}, {id = 'a', n = 3}, {id = 'a', n = 2}]"},
        {{"e = [{id = 'a', n = 1}, {id = 'a', n = 2}]", "e = [{id = 'a', remove = true}]"},
         "e = [{id = 'a', n = 2}]"},
        // Values of different kinds are never equal.
        {{"e = [{id = '1'}]", "e = [{id = 1}]"}, "e = [{id = '1'}, {id = 1}]"},
        {{"e = [{id = 1.0}]", "e = [{id = 1}, {id = 1.0, n = 1}]"},
         "e = [{id = 1.0, n = 1}, {id = 1}]"},
        {{"e = [{id = {a = [1, 'x']}}]", "e = [{id = {a = [1, 'x']}, n = 1}]"},
         "e = [{id = {a = [1, 'x']}, n = 1}]"},
        // Date-times are equal in every part, however they are written.
        {{"e = [{id = 1979-05-27T07:32:00Z}]",
          "e = [{id = 1979-05-27 07:32:00+00:00, n = 1}, {id = 1979-05-27T07:32:00, n = 2}]"},
         "e = [{id = 1979-05-27T07:32:00Z, n = 1}, {id = 1979-05-27T07:32:00, n = 2}]"},
    });
}

TEST(Merge, NeverMatchesAnIdThatHoldsANan) {
    for (const std::string_view id : {"nan", "[1, {a = nan}]"}) {
        const std::string array = concat("e = [{id = 'a'}, {id = ", id, "}, {id = 'b'}]");
        Table merged = toml(array);
        merge_table(merged, toml(array));
        const Array* entries = merged.at("e").as<Array>();
        ASSERT_NE(entries, nullptr);
        // The entries a and b match themselves, but the one with the NaN does not and is appended:
        // 3 + 1 = 4. A match would leave 3.
        EXPECT_EQ(entries->size(), 4U) << id;
    }
}

TEST(Merge, ReplacesAnArrayThatIsNotOfEntriesWithIds) {
    // One entry without an id, or one that is no table, turns the whole later array into a
    // replacement, in which remove is plain data. An empty array replaces too, so it clears the
    // list.
    expect_merges({
        {{THREE, "e = [{id = 'tanks'}, {name = 'no id', remove = true}]"},
         "e = [{id = 'tanks'}, {name = 'no id', remove = true}]"},
        {{THREE, "e = []"}, "e = []"},
        {{THREE, "e = [{id = 'a'}, 5]"}, "e = [{id = 'a'}, 5]"},
        {{"requires = ['b', 'c']", "requires = ['a']"}, "requires = ['a']"},
        {{"e = {id = 'a'}", "e = [{id = 'a'}]"}, "e = [{id = 'a'}]"},
        {{"e = [{id = 'a'}]", "e = {id = 'a'}"}, "e = {id = 'a'}"},
    });
}

TEST(Merge, MergesTablesKeyByKeyToAnyDepth) {
    // A 0 does not remove a key: artillery = 0 is stored and infantry = 6 stays. Arrays inside a
    // matched entry follow the same id rules, so parts loses b and gains c. If only one side is a
    // table, the later value replaces the earlier one whole.
    expect_merges({
        {{"t = [{id = 'x', battalions = {infantry = 6, artillery = 1}}]",
          "t = [{id = 'x', battalions = {artillery = 0}}]"},
         "t = [{id = 'x', battalions = {infantry = 6, artillery = 0}}]"},
        {{"t = [{id = 'x', parts = [{id = 'a', n = 1}, {id = 'b'}]}]",
          "t = [{id = 'x', parts = [{id = 'a', n = 2}, {id = 'b', remove = true}, {id = 'c'}]}]"},
         "t = [{id = 'x', parts = [{id = 'a', n = 2}, {id = 'c'}]}]"},
        {{"[rules]\na = 1\nb = 2", "[rules]\nb = 3\nc = 4"}, "[rules]\na = 1\nb = 3\nc = 4"},
        {{"[rules]\na = 1", "rules = 5"}, "rules = 5"},
        {{"rules = 5", "[rules]\na = 1"}, "[rules]\na = 1"},
        {{"a = 'text'", "a = 1"}, "a = 1"},
    });
}

} // namespace
} // namespace sim::content
