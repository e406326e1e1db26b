// Pack texts come from strangers: whatever they hold, loading gives a content or an error, soon.

#include "content/merge.hpp"
#include "content/parse.hpp"
#include "packs.hpp"
#include "pattern.hpp"
#include "support/text.hpp"
#include "thread_time.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace sim::content {
namespace {

using matching::matches_pattern;
using testing::StartsWith;
using timing::thread_time_of;
using namespace sim::content::fixtures;

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

/// The parse error, or "parses".
std::string parsed(std::string_view text) {
    const auto table = parse("x.toml", text);
    return table ? "parses" : table.error().text();
}

TEST(HostileText, RefusesKeysOfMoreThanSixteenSegments) {
    const std::string deep = repeated("a.", 100'000) + "a";
    const auto refused = [](std::size_t line, std::size_t column) {
        return concat("x.toml: line ", line, ", column ", column,
                      ": a key has more than 16 dotted segments");
    };
    EXPECT_EQ(parsed(deep + " = 1"), refused(1, 200'003));
    EXPECT_EQ(parsed("[" + deep + "]"), refused(1, 200'003));
    EXPECT_EQ(parsed("[[" + deep + "]]"), refused(1, 200'005));
    EXPECT_EQ(parsed("x = { " + deep + " = 1 }"), refused(1, 200'009));
    EXPECT_EQ(parsed("x = [{ y = 1 }, {" + deep + " = 1 }]"), refused(1, 200'020));
    EXPECT_EQ(parsed("a = 1\n\n[b]\n\"\xc3\xa9\"." + repeated("a.", 15) + "a = 1"), refused(4, 37));
    // Of two mistakes the first is told, as the parser would tell it.
    EXPECT_THAT(parsed("a = 1 2\n" + deep + " = 1"),
                StartsWith("x.toml: line 1, column 7: Error while parsing key-value pair"));
    EXPECT_THAT(parsed("a = 'open\nb = 'x'\n" + deep + " = 1"),
                StartsWith("x.toml: line 1, column 10: "));
    EXPECT_EQ(parsed("a = [\n  1,\n  { " + deep + " = 1 }]"), refused(3, 200'007));
    // A key that nothing follows is never stored: the parser only reports it.
    EXPECT_THAT(parsed(deep), StartsWith("x.toml: line 1, column "));
    EXPECT_THAT(parsed("[" + deep), StartsWith("x.toml: line 1, column "));

    EXPECT_EQ(parsed(repeated("a.", 15) + "a = 1\n[" + repeated(" b . ", 15) + "b]"), "parses");
    // Dots in texts, comments and numbers are no keys.
    EXPECT_EQ(parsed("a = '" + deep + "'\nb = \"\\\"" + deep + "\"\nc = '''" + deep +
                     "'''''\n"
                     "d = \"\"\"" +
                     deep + "\"\"\"\"\"\n# " + deep + "\ne = [" + repeated("1.5, ", 100) +
                     "1979-05-27T07:32:00.5]\n\"" + deep + "\" = 1\n" + repeated("f.", 15) + "'" +
                     deep + "' = 1"),
              "parses");
}

TEST(HostileText, RefusesMoreThanFiftyThousandTablesOfHeadersAndDottedKeys) {
    const auto headers = [](std::size_t count, std::string_view key) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += concat("[t", i, "]\n", key, '\n');
        }
        return text;
    };
    EXPECT_EQ(parsed(headers(50'000, "")), "parses");
    EXPECT_EQ(parsed(headers(25'001, "a.b = 1")),
              "x.toml: line 50001, column 8: headers and dotted keys open "
              "more than 50000 tables; inline tables have no "
              "such limit");
    EXPECT_THAT(parsed(headers(50'001, "")),
                StartsWith("x.toml: line 100001, column 8: headers and dotted"));
    // The first header of arrays of tables may be repeated at no cost.
    EXPECT_EQ(parsed(repeated("[[equipment]]\nid = 1\n", 200'000)), "parses");
    EXPECT_EQ(parsed("x = [" + repeated("{ a = { b = 1 } }, ", 100'000) + "]"), "parses");
}

// The parser searches its list of the tables opened so far each time that a key opens one again:
// the slowest text within the limit opens 25,000 tables and then the last of them 25,000 times.
// Refusing a text beyond the limit takes less of the thread's processor time than that.
TEST(HostileText, RefusesTablesBeyondTheLimitForLessThanTheSlowestTextWithinIt) {
    const auto searched = [](std::size_t tables) {
        std::string text;
        for (std::size_t i = 0; i < tables; ++i) {
            text += concat('a', i, ".x = 1\n");
        }
        for (std::size_t i = 0; i < tables; ++i) {
            text += concat('a', tables - 1, ".y", i, " = 1\n");
        }
        return text;
    };
    const std::string slowest = searched(25'000);
    const std::string beyond = searched(100'000);
    std::string outcome;
    const std::chrono::nanoseconds slowest_time =
        thread_time_of([&] { outcome = parsed(slowest); });
    EXPECT_EQ(outcome, "parses");
    const std::chrono::nanoseconds beyond_time = thread_time_of([&] { outcome = parsed(beyond); });
    EXPECT_EQ(outcome, "x.toml: line 50001, column 10: headers and dotted keys open more than "
                       "50000 tables; inline tables have no such limit");
    // Searched through, the text beyond would take sixteen times as long as the slowest.
    EXPECT_LT(beyond_time, slowest_time);
}

TEST(HostileText, GivesAnErrorForWhatTheParserDoesNotExpect) {
    using namespace std::string_view_literals;
    for (const std::string_view text :
         {"[[["sv, "[=]"sv, "[.a]"sv, "a=[}"sv, "a=1979-05-27T:00"sv, "\xc3\xa9=1"sv,
          "a=1\xc3\xa9"sv, "a = \"\xff\""sv, "a = 1\n\xff"sv, "a = \"\0\""sv, "a = {"sv,
          "a = [[[["sv, "]]]]"sv}) {
        EXPECT_THAT(parsed(text), matches_pattern("x\\.toml: line [0-9]+, column [0-9]+: .+"))
            << text;
    }
}

TEST(HostileText, LimitsTheNestingOfArraysAndInlineTables) {
    const auto nested = [](std::size_t depth) {
        return "a = " + repeated("[", depth) + repeated("]", depth);
    };
    EXPECT_EQ(parsed(nested(16)), "parses");
    EXPECT_THAT(parsed(nested(17)), StartsWith("x.toml: line 1, column 21: "));
    EXPECT_THAT(parsed(nested(100'000)), StartsWith("x.toml: line 1, column 21: "));
    EXPECT_THAT(parsed("a = " + repeated("{ b = ", 255) + "1" + repeated("}", 255)),
                StartsWith("x.toml: line 1, column "));

    // The deepest that is allowed still loads like any other pack.
    const std::string key = repeated("k.", 15) + "k";
    std::string deepest = concat("[", key, "]\n", key, " = ");
    // Sixteen values, each inside the one before.
    for (int level = 0; level < 7; ++level) {
        deepest += concat("{ ", key, " = [");
    }
    deepest += concat("{ ", key, " = 1 }", repeated("]}", 7));
    EXPECT_EQ(parsed(deepest), "parses");
    EXPECT_EQ(outcome({base_source(), mod({{"eras.toml", deepest}, {"pack.toml", deepest}})}),
              "loads");
}

TEST(HostileText, RefusesAFileOfMoreThanSixteenMebibytes) {
    const std::size_t most = std::size_t{16} << 20;
    std::string text = "a = 1\n#" + std::string(most - 8, '.') + '\n';
    ASSERT_EQ(text.size(), most);
    EXPECT_EQ(parsed(text), "parses");
    text += ' ';
    EXPECT_EQ(parsed(text), "x.toml: the file is larger than 16 MiB");
    EXPECT_EQ(outcome({base_source(), mod({{"equipment.toml", text}})}),
              "mod/equipment.toml: the file is larger than 16 MiB");
}

TEST(HostileText, ShowsTheLineAndColumnOfAMistake) {
    EXPECT_EQ(
        outcome({base_source(), mod({{"terrain.toml", "[[terrain]]\nid = 'x'\nwidth = 1 2\n"}})}),
        "mod/terrain.toml: line 3, column 11: Error while parsing key-value pair: expected a "
        "comment or whitespace, saw '2'");
    EXPECT_EQ(outcome({mod({{"pack.toml", "[rules]\nx = 1\nx = 2"}})}),
              "pack.toml: line 7, column 5: Error while parsing key-value pair: cannot redefine "
              "existing integer 'x'");
}

/// `count` entries of one file, with numbered ids.
std::string numbered(std::string_view header, std::size_t count, std::string_view keys,
                     std::size_t first = 0) {
    std::string text;
    for (std::size_t i = first; i < first + count; ++i) {
        text += concat("[[", header, "]]\nid = 'n", i, "'\n", keys, '\n');
    }
    return text;
}

TEST(HostileText, RefusesMoreDefinitionsOfAKindThanIdentifiersCanTell) {
    const std::size_t most = 65'536;
    const std::string construction = "name = 'C'\neffect = 'infrastructure'\ncost = 1";
    const std::string equipment = "name = 'E'\nunit = 'u'\ncost = 1";
    for (const auto& [file, text, error] : {
             std::tuple{"resources.toml", numbered("resource", most - 4, ""), "loads"},
             std::tuple{"resources.toml", numbered("resource", most - 3, ""),
                        "invalid content: too many resource definitions"},
             std::tuple{"constructions.toml", numbered("construction", most - 3, construction),
                        "loads"},
             std::tuple{"constructions.toml", numbered("construction", most - 2, construction),
                        "invalid content: too many construction definitions"},
             std::tuple{"equipment.toml", numbered("equipment", most - 3, equipment),
                        "invalid content: too many equipment definitions"},
         }) {
        EXPECT_EQ(outcome({base_source(), mod({{file, text}})}), error) << file;
    }
    // Nor may their dense lists, which multiply, take too much memory: the resources of each kind
    // of equipment, and the equipment of each battalion type and template. With the base pack's
    // four battalion types and three templates, 3450 are one too many.
    const File more_equipment{"equipment.toml", numbered("equipment", 300, equipment)};
    const std::string battalion = "name = 'B'\nmanpower = 1\nspeed = 1\nattack = 1\ndefense = 1\n"
                                  "width = 1\nsymbol = 'infantry'\nsupply = 1";
    const auto refused = [](std::string_view owners, std::string_view kind) {
        return concat("invalid content: too many ", owners, " definitions: 304 ", kind,
                      " definitions leave room for 3449");
    };
    for (const auto& [files, error] : {
             std::pair{mod({{"resources.toml", numbered("resource", 300, "")},
                            {"equipment.toml", numbered("equipment", 4000, equipment)}}),
                       refused("equipment", "resource")},
             std::pair{
                 mod({more_equipment, {"battalions.toml", numbered("battalion", 3446, battalion)}}),
                 refused("battalion", "equipment")},
             std::pair{mod({more_equipment,
                            {"templates.toml",
                             numbered("template", 3447, "name = 'T'\nbattalions = {}")}}),
                       refused("template", "equipment")},
             std::pair{mod({more_equipment,
                            {"templates.toml",
                             numbered("template", 3446, "name = 'T'\nbattalions = {}")}}),
                       std::string("loads")},
         }) {
        EXPECT_EQ(outcome({base_source(), files}), error);
    }
}

// A later pack names entries of an earlier one by id, which is looked up in logarithmic time.
TEST(HostileText, MergesManyEntriesByIdInLittleTime) {
    // Many more than a content may hold, renamed last first, where searching the whole array each
    // time would take minutes. They are merged in parts of a thousand, so that a search through the
    // array shows in the first part already.
    const std::size_t many = 200'000;
    const std::size_t part = 1'000;
    Loaded<Table> base;
    std::vector<Loaded<Table>> parts;
    const std::chrono::nanoseconds parse_time = thread_time_of([&] {
        base = parse("base.toml", numbered("e", many, ""));
        for (std::size_t end = many; end > 0; end -= part) {
            std::string renamed;
            for (std::size_t i = end; i-- > end - part;) {
                renamed += concat("[[e]]\nid = 'n", i, "'\nname = 'x'\n");
            }
            parts.push_back(parse("overlay.toml", renamed));
        }
    });
    ASSERT_TRUE(base);
    std::chrono::nanoseconds merge_time{};
    for (Loaded<Table>& overlay : parts) {
        ASSERT_TRUE(overlay);
        merge_time += thread_time_of([&] { merge_table(*base, *std::move(overlay)); });
        ASSERT_LT(merge_time, parse_time) << "merging the texts takes longer than reading them";
    }
    const Array& merged = *base->at("e").as<Array>();
    EXPECT_EQ(merged.size(), many);
    EXPECT_TRUE(std::ranges::all_of(merged, [](const Value& entry) { return entry.find("name"); }));

    // The later pack names every entry of the earlier one, last first, and removes every other.
    const std::size_t count = 40'000;
    const std::string construction = "name = 'C'\neffect = 'infrastructure'\ncost = 1";
    std::string changes;
    for (std::size_t i = count; i-- > 0;) {
        changes += concat("[[construction]]\nid = 'n", i, "'\n",
                          i % 2 == 0 ? "remove = true" : "cost = 2", '\n');
    }
    const auto loaded = Content::load(std::vector{
        base_with({{"constructions.toml", numbered("construction", count, construction)}}),
        mod({{"constructions.toml",
              changes + numbered("construction", count, construction, count)}})});
    ASSERT_TRUE(loaded) << loaded.error().text();
    ASSERT_EQ(loaded->constructions.size(), count / 2 + count);
    EXPECT_EQ(loaded->constructions[ConstructionId{0}].id, "n1");
    EXPECT_EQ(loaded->constructions[ConstructionId{0}].cost, 2U);
    EXPECT_EQ(loaded->constructions[ConstructionId::from(count / 2)].id, concat('n', count));
}

} // namespace
} // namespace sim::content
