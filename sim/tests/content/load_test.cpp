/*
 * Checks how content packs become one loaded content: the order they are merged in, which error is
 * reported when several are present, and what the fingerprint depends on. The ordering tests call
 * order_packs on bare pack infos, while the loading tests pass whole file sets through
 * Content::load. Helpers turn a result or an error into a string, so both are compared the same
 * way. Cases that hold two errors at once pin the order of the checks.
 */
#include "content/fingerprint.hpp"
#include "content/load_order.hpp"
#include "content/pack_fields.hpp"
#include "json/writer.hpp"
#include "packs.hpp"
#include "pattern.hpp"
#include "support/text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sim::content {
namespace {

using matching::matches_pattern;
using testing::HasSubstr;
using testing::StartsWith;
using namespace sim::content::fixtures;

/// The ids in load order, or the error.
std::string order_of(std::initializer_list<PackInfo> packs) {
    // order_packs yields positions in the list it was given, not ids, so the list is kept to look
    // the ids up.
    const std::vector<PackInfo> list(packs);
    const auto order = order_packs(list);
    if (!order) {
        return ContentError{order.error()}.text();
    }
    return join(*order, " ", [&](std::size_t pack) { return list[pack].id; });
}

PackInfo info(std::string id, std::vector<std::string> required = {}) {
    return {std::move(id), "", "1", std::move(required)};
}

TEST(LoadOrder, PlacesPacksInRoundsByRequirementsAndEachRoundById) {
    EXPECT_EQ(order_of({info("b", {"a"}), info("a")}), "a b");
    EXPECT_EQ(order_of({info("a"), info("b", {"a"})}), "a b");
    EXPECT_EQ(order_of({info("z"), info("x"), info("y")}), "x y z");
    EXPECT_EQ(order_of({info("c", {"b"}), info("b", {"a"}), info("a")}), "a b c");
    // c needs nothing, so it comes in the first round, before b.
    EXPECT_EQ(order_of({info("b", {"a"}), info("c"), info("a")}), "a c b");
    // Round one places b, the only pack without requirements; a and c then become ready together
    // and go by id; d needs both and comes last.
    EXPECT_EQ(order_of({info("d", {"a", "c"}), info("c", {"b"}), info("b"), info("a", {"b"})}),
              "b a c d");
    // A pack whose last requirement is placed in a round waits for the next, even if its id is
    // smaller than that of packs placed later in the round.
    EXPECT_EQ(order_of({info("a", {"m"}), info("m"), info("z")}), "m z a");
    // A requirement named twice is settled by the one placement of that pack; counted as two open
    // requirements, it would leave a waiting forever.
    EXPECT_EQ(order_of({info("a", {"b", "b"}), info("b")}), "b a");
    EXPECT_EQ(order_of({}), "");
}

TEST(LoadOrder, NamesEveryPackThatWaitsForACycle) {
    EXPECT_EQ(order_of({info("self", {"self"})}), "content packs depend on each other: self");
    // s can be placed, so it is not named. r is no part of the cycle of p and q but waits for it,
    // so it is named too, and the names keep the order in which the packs were given.
    EXPECT_EQ(order_of({info("r", {"p"}), info("p", {"q"}), info("q", {"p"}), info("s")}),
              "content packs depend on each other: r, p, q");
    // A missing pack is found before any ordering is tried.
    EXPECT_EQ(order_of({info("p", {"q"}), info("q", {"p", "missing"})}),
              "pack 'q' requires 'missing', which is not installed");
    EXPECT_EQ(order_of({info("x", {"y", "gone"}), info("y", {"lost"})}),
              "pack 'x' requires 'gone', which is not installed");
}

TEST(Load, ChecksEachManifestCompletelyInTurn) {
    // File names are matched by exact case: "Pack.toml" does not count as a manifest.
    const PackSource no_manifest{{{"Pack.toml", "id = 'x'"}, {"notes.toml", ""}}};
    // The text has seven characters and its string never closes, so the error is at column 8, just
    // past the end.
    const PackSource broken{{{"pack.toml", "id = 'x"}}};
    struct Case {
        std::vector<PackSource> packs;
        std::string error;
    };
    // Packs are checked one by one in the order given, for a readable manifest and a repeated id,
    // before any requirement is looked at. So two base packs ahead of one without a manifest
    // report the duplicate, and the reverse order reports the missing manifest. A version under
    // [rules] does not stand in for the top-level key.
    const auto cases = std::to_array<Case>({
        {{no_manifest}, "a content pack has no pack.toml"},
        {{no_manifest, base_source(), base_source()}, "a content pack has no pack.toml"},
        {{base_source(), base_source(), no_manifest}, "content pack 'base' is installed twice"},
        {{broken},
         "pack.toml: line 1, column 8: Error while parsing string: encountered end-of-file"},
        {{PackSource{{{"pack.toml", "id = 'x'\nname = 'X'\n[rules]\nversion = '1'"}}}},
         "pack.toml: missing key 'version'"},
        {{PackSource{{{"pack.toml", "id = 'x'\nname = 'X'\nversion = 1"}}}},
         "pack.toml: version: invalid type: integer 1, expected a quoted string"},
        {{PackSource{{{"pack.toml", "id = 'x'\nname = 'X'\nversion = '1'\nrequires = 'base'"}}}},
         "pack.toml: requires: invalid type: string \"base\", expected an array"},
        {{pack("x", {"missing"}), broken},
         "pack.toml: line 1, column 8: Error while parsing string: encountered end-of-file"},
        {{pack("x", {"missing"}), pack("y", {"x"}), pack("x")},
         "content pack 'x' is installed twice"},
        {{pack("x", {"missing"}), pack("y", {"x"})},
         "pack 'x' requires 'missing', which is not installed"},
        {{}, "invalid content: no resource defined"},
    });
    for (const Case& each : cases) {
        EXPECT_THAT(outcome(each.packs), StartsWith(each.error));
    }
}

TEST(Load, ReportsTheFirstTextThatIsNoTomlInLoadOrderAndFileOrder) {
    // The header has 12 characters and lacks its second closing bracket, hence the error at column
    // 13.
    const File bad_equipment{"equipment.toml", "[[equipment]\n"};
    const File bad_resources{"resources.toml", "resource = [\n"};
    EXPECT_THAT(outcome({base_source(), pack("extra", {"base"}, {bad_equipment})}),
                matches_pattern("extra/equipment\\.toml: line 1, column 13: .+"));
    // "resources.toml" is merged before "equipment.toml", whatever their order by name.
    EXPECT_THAT(outcome({base_source(), pack("extra", {"base"}, {bad_equipment, bad_resources})}),
                StartsWith("extra/resources.toml: line 1, column 14: "));
    // The base pack is merged first, though it is given last.
    EXPECT_THAT(
        outcome({pack("a", {"base"}, {bad_equipment}), base_with({{"terrain.toml", "[terrain"}})}),
        StartsWith("base/terrain.toml: "));
    // A manifest is read on its own first, under its bare name.
    EXPECT_THAT(outcome({base_source(), pack("extra", {"base"}, {{"pack.toml", "[rules"}})}),
                StartsWith("pack.toml: line 5, column 7: "));
    // Every text is merged before the merged tables are resolved.
    EXPECT_THAT(outcome({base_with({{"resources.toml", "resource = 5"}}),
                         pack("extra", {"base"}, {bad_equipment})}),
                StartsWith("extra/equipment.toml: "));
}

TEST(Load, LetsALaterPackChangeSingleRulesButNotAnotherPacksManifest) {
    // more requires extra, which requires base, so the merge order is fixed. Each [rules] table
    // changes one value and leaves the other pack's change in place, while the [scenario] table in
    // a manifest leaves the base scenario as it was.
    const Content content = load_on_base(
        {pack("extra", {"base"}, {{"pack.toml", "[rules]\ntraining_hours = 360\n"}}),
         pack("more", {"extra"}, {{"pack.toml", "[rules]\nsupply_range = 7\n[scenario]\nx = 1"}})});
    Rules expected = Content::base()->rules;
    expected.training_hours = 360;
    expected.supply_range = 7;
    EXPECT_EQ(json::to_text(content.rules), json::to_text(expected));
    EXPECT_EQ(json::to_text(content.scenario), json::to_text(Content::base()->scenario));
    EXPECT_EQ(json::to_text(content.packs),
              R"([{"id":"base","name":"Quorvel","version":"0.1.0","requires":[]},)"
              R"({"id":"extra","name":"Pack extra","version":"1","requires":["base"]},)"
              R"({"id":"more","name":"Pack more","version":"1","requires":["extra"]}])");
}

TEST(Fingerprint, CoversAllButPackNamesAndEras) {
    const u64 base = Content::base()->fingerprint;
    const auto fingerprint_of = [](const std::vector<PackSource>& packs) {
        const auto loaded = Content::load(packs);
        return loaded ? loaded->fingerprint : 0;
    };
    // The text to replace must occur in the base manifest: if find returned npos, replace would
    // throw std::out_of_range. Only the first occurrence is changed.
    const auto base_manifest_with = [](std::string_view from, std::string_view to) {
        PackSource source = base_source();
        std::string& manifest = source.files.at("pack.toml");
        manifest.replace(manifest.find(from), from.size(), to);
        return source;
    };
    EXPECT_EQ(fingerprint_of({base_manifest_with("Quorvel", "Renamed")}), base);
    // Empty text makes base_with drop the file, so here the base loads without it.
    EXPECT_EQ(fingerprint_of({base_with({{"eras.toml", ""}})}), base);
    EXPECT_NE(fingerprint_of({base_manifest_with("0.1.0", "0.2.0")}), base);
    // This pack brings nothing but a manifest, yet its entry in the list of packs is enough to
    // change the fingerprint. The order in which the packs are given does not matter.
    const PackSource empty = pack("empty", {"base"});
    EXPECT_NE(fingerprint_of({base_source(), empty}), base);
    EXPECT_EQ(fingerprint_of({empty, base_source()}), fingerprint_of({base_source(), empty}));

    Content content = *Content::base();
    // With the stored value cleared, an equal result must come from the rest of the content, not
    // from the field itself.
    content.fingerprint = 0;
    EXPECT_EQ(fingerprint(content), base);
}

TEST(Fingerprint, WritesFuelAndEscapesTextsAsJson) {
    const Content without_fuel =
        load_on_base({mod({{"pack.toml", "[rules]\nfuel_resource = ''"}})});
    EXPECT_EQ(without_fuel.fuel, std::nullopt);
    EXPECT_THAT(json::to_text(without_fuel), testing::EndsWith(R"(,"fuel":null})"));

    const Content odd =
        load_on_base({PackSource{{{"pack.toml", R"(id = "a\"b\tc\u0001/\u007f\u00e9")"
                                                "\nname = ''\nversion = ''"}}}});
    // Quote, tab and U+0001 must be escaped in JSON; the slash, U+007F and é may stand as they
    // are, é as its two UTF-8 bytes. The error text below is not JSON, so there the quote stays
    // bare.
    EXPECT_THAT(json::to_text(odd.packs), HasSubstr("\"id\":\"a\\\"b\\tc\\u0001/\x7f\xc3\xa9\""));
    EXPECT_THAT(ContentError{{ContentError::DuplicatePack{"a\"b"}}}.text(),
                testing::Eq("content pack 'a\"b' is installed twice"));
}

TEST(ContentError, HasATextAndAStructureForEachKind) {
    struct Case {
        ContentError::Cause cause;
        std::string text;
        std::string structure;
    };
    // Each structure is an object whose one key names the kind, with an empty object inside where
    // the cause has no fields. An empty parse message still leaves the colon and space after the
    // file name.
    const auto cases = std::to_array<Case>({
        {ContentError::Parse{"x/pack.toml", ""},
         "x/pack.toml: ", R"({"Parse":{"file":"x/pack.toml","message":""}})"},
        {ContentError::MissingManifest{}, "a content pack has no pack.toml",
         R"({"MissingManifest":{}})"},
        {ContentError::MissingDependency{"x", "y"}, "pack 'x' requires 'y', which is not installed",
         R"({"MissingDependency":{"pack":"x","requires":"y"}})"},
        {ContentError::DependencyCycle{{"a", "b", "c"}},
         "content packs depend on each other: a, b, c",
         R"({"DependencyCycle":{"ids":["a","b","c"]}})"},
        {ContentError::DuplicatePack{"base"}, "content pack 'base' is installed twice",
         R"({"DuplicatePack":{"id":"base"}})"},
        {ContentError::Invalid{"no usable division template"},
         "invalid content: no usable division template",
         R"({"Invalid":{"message":"no usable division template"}})"},
    });
    for (const Case& each : cases) {
        const ContentError error{each.cause};
        EXPECT_EQ(error.text(), each.text);
        EXPECT_EQ(error.structure(), each.structure);
    }
}

} // namespace
} // namespace sim::content
