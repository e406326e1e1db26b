/*
 * Loads packs that are mostly well formed but disagree with each other or with themselves, and
 * checks what becomes of the names in them. Entries are merged across packs first; then ids are
 * checked, names are turned into positions, and lists such as the eras are put in order. The
 * failure tests compare the full error text, and since loading stops at the first failure, they
 * also fix the order of the steps. The other tests compare the loaded lists with JSON, with known
 * identifiers or with the shared base content.
 */
#include "content/pack_fields.hpp"
#include "json/writer.hpp"
#include "packs.hpp"
#include "support/search.hpp"
#include "support/text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sim::content {
namespace {

using testing::ElementsAre;
using testing::Field;
using namespace sim::content::fixtures;

// `more` follows the last key of the entry, so it can hold further keys of the same equipment. The
// closing line break lets several results be joined into one file.
std::string equipment(std::string_view id, std::string_view more = "") {
    return concat("[[equipment]]\nid = '", id, "'\nname = 'E'\nunit = 'u'\ncost = 1\n", more, '\n');
}

// Names and limits go in unchecked, so a deposit can be wrong in several ways at once. The order
// tests depend on that.
std::string deposit(std::string_view terrain, std::string_view resource, int min, int max) {
    return concat("[[deposit]]\nid = 'x'\nterrain = '", terrain, "'\nresource = '", resource,
                  "'\nchance = 1\nmin = ", min, "\nmax = ", max, '\n');
}

std::string era(int start, std::string_view id) {
    return concat(
        "[[era]]\nid = '", id, "'\nname = 'E'\nstart = ", start,
        "\ndecor = 'd'\nheading_font = 'h'\nbody_font = 'b'\nbody_size = 1\ncolors = {}\n");
}

/// Every terrain but those named, as the base pack has them.
std::string terrain_without(std::initializer_list<std::string_view> left_out) {
    // Movement is taken from the base, but density, defense and width are 1 throughout. That makes
    // these entries recognisable in the loaded content.
    std::string text;
    for (const TerrainDef& terrain : Content::base()->terrain) {
        if (!contains(left_out, terrain.id)) {
            text += concat("[[terrain]]\nid = '", terrain.id, "'\nmovement = ", terrain.movement,
                           "\ndensity = 1\ndefense = 1\nwidth = 1\n");
        }
    }
    return text;
}

// A count of 0 is valid but leaves the template without a battalion. With no other template beside
// it, loading ends in "no usable division template".
const std::string TEMPLATE = "[[template]]\nid = 't'\nname = 'T'\nbattalions = { infantry = 0 }\n";
// Has neither rules nor scenario. It ends outside any table, so text added to it can still set
// top-level keys such as `rules = 1`.
const std::string MANIFEST = "id = 'base'\nname = 'B'\nversion = '1'\n";

// A list counts as empty whether its file is gone, holds only a comment or sets an empty array. Of
// two unknown names in one table, the first in byte order is reported: copper, though zinc is
// written first. Ids are compared with their case, so "Forest" and "Coal" are unknown. Equal
// limits of 4 and 4 are allowed for a deposit, and one usable template is enough beside an
// unusable one.
TEST(Resolve, ReportsEachFailedCheck) {
    const std::string prefix = "invalid content: ";
    expect_outcomes({
        {{base_with({{"resources.toml", ""}})}, prefix + "no resource defined"},
        {{base_with({{"equipment.toml", "# none yet"}})}, prefix + "no equipment defined"},
        {{base_with({{"battalions.toml", "battalion = []"}})}, prefix + "no battalion defined"},
        {{base_with({{"constructions.toml", ""}})}, prefix + "no construction defined"},
        {{base_with({{"templates.toml", ""}})}, prefix + "no template defined"},
        {{base_with({{"equipment.toml", equipment("rifles") + equipment("rifles")}})},
         prefix + "duplicate equipment id 'rifles'"},
        {{base_with(
             {{"battalions.toml", base_source().files.at("battalions.toml") +
                                      "[[battalion]]\nid = 'armor'\nname = 'A'\nmanpower = 1\n"
                                      "speed = 1\nattack = 1\ndefense = 1\nwidth = 1"}})},
         prefix + "duplicate battalion id 'armor'"},
        {{base_with({{"constructions.toml", "[[construction]]\nid = 'c'\nname = 'C'\n"
                                            "effect = 'infrastructure'\ncost = 1\n"
                                            "[[construction]]\nid = 'c'\nname = 'D'\n"
                                            "effect = 'civilian_factory'\ncost = 0\n"}})},
         prefix + "duplicate construction id 'c'"},
        {{base_with({{"templates.toml", TEMPLATE + TEMPLATE}})},
         prefix + "duplicate template id 't'"},
        {{base_source(),
          mod({{"equipment.toml", equipment("rifles", "resources = { zinc = 1 }")}})},
         prefix + "rifles refers to unknown resource 'zinc'"},
        {{base_source(),
          mod({{"equipment.toml", equipment("rifles", "resources = { zinc = 1, copper = 1 }")}})},
         prefix + "rifles refers to unknown resource 'copper'"},
        {{base_source(), mod({{"battalions.toml", "[[battalion]]\nid = 'armor'\n"
                                                  "equipment = { planes = 1 }"}})},
         prefix + "armor refers to unknown equipment 'planes'"},
        {{base_source(), mod({{"templates.toml", "[[template]]\nid = 'infantry_division'\n"
                                                 "battalions = { cavalry = 1 }"}})},
         prefix + "infantry_division refers to unknown battalion 'cavalry'"},
        {{base_source(), mod({{"terrain.toml", "[[terrain]]\nid = 'marsh'\nremove = true"}})},
         prefix + "terrain 'marsh' is not defined"},
        {{base_source(), mod({{"deposits.toml", deposit("Forest", "coal", 1, 1)}})},
         prefix + "deposit 'x' has unknown terrain 'Forest'"},
        {{base_source(), mod({{"deposits.toml", deposit("forest", "Coal", 1, 1)}})},
         prefix + "deposit 'x' has unknown resource 'Coal'"},
        {{base_source(), mod({{"deposits.toml", deposit("forest", "coal", 5, 4)}})},
         prefix + "deposit 'x' has min > max"},
        {{base_source(), mod({{"deposits.toml", deposit("forest", "coal", 4, 4)}})}, "loads"},
        {{base_with({{"templates.toml", TEMPLATE}})}, prefix + "no usable division template"},
        {{base_with({{"templates.toml", TEMPLATE + "[[template]]\nid = 'u'\nname = 'U'\n"
                                                   "battalions = { artillery = 1 }"}})},
         "loads"},
        {{base_with({{"pack.toml", MANIFEST + "[scenario]\nstart_year = 1"}})},
         prefix + "pack.toml has no [rules] section"},
        {{base_source(), mod({{"pack.toml", "[rules]\nfuel_resource = 'Oil'"}})},
         prefix + "fuel resource 'Oil' is not defined"},
    });
    // This is the test's own copy, and `manifest` refers to the text inside it, so the edit below
    // changes the pack that is loaded.
    PackSource without_scenario = base_source();
    std::string& manifest = without_scenario.files.at("pack.toml");
    // Replaces the ten characters of the header and leaves the keys beneath it under a table that
    // loading passes over. If the header were not there, `find` would give `npos` and `replace`
    // would throw, so the test cannot go on with an unchanged manifest.
    manifest.replace(manifest.find("[scenario]"), 10, "[scenery]");
    expect_outcomes({{{without_scenario}, prefix + "pack.toml has no [scenario] section"}});
}

// Most cases hold two failures, and the one expected belongs to the earlier step. The unknown zinc
// is reported before `battalion = 5`, so equipment is resolved before battalions are even read. A
// deposit is checked for its terrain, then its resource, then its limits. The eras are read before
// the search for a usable template, which in turn comes before the rules. The fuel is looked up
// before the scenario is read, so 'wood' hides `scenario = 1`.
TEST(Resolve, ReportsTheFirstFailureInTheOrderOfItsSteps) {
    const std::string prefix = "invalid content: ";
    const std::string two_steel = "[[resource]]\nid = 'steel'\n[[resource]]\nid = 'steel'\n";
    expect_outcomes({
        {{base_with({{"resources.toml", two_steel},
                     {"equipment.toml", equipment("rifles", "resources = { zinc = 1 }")}})},
         prefix + "duplicate resource id 'steel'"},
        // Equipment ids are checked before their resources, template ids after their battalions.
        {{base_with({{"equipment.toml",
                      equipment("rifles", "resources = { zinc = 1 }") + equipment("rifles")}})},
         prefix + "duplicate equipment id 'rifles'"},
        {{base_with({{"templates.toml", "[[template]]\nid = 't'\nname = 'T'\nbattalions = {}\n"
                                        "[[template]]\nid = 't'\nname = 'T'\n"
                                        "battalions = { cavalry = 1 }\n"}})},
         prefix + "t refers to unknown battalion 'cavalry'"},
        {{base_with({{"equipment.toml", equipment("rifles", "resources = { zinc = 1 }")},
                     {"battalions.toml", "battalion = 5"}})},
         prefix + "rifles refers to unknown resource 'zinc'"},
        {{base_with({{"terrain.toml", terrain_without({"marsh"})},
                     {"deposits.toml", deposit("marsh", "zinc", 1, 1)}})},
         prefix + "terrain 'marsh' is not defined"},
        {{base_source(), mod({{"deposits.toml", deposit("Marsh", "zinc", 2, 1)}})},
         prefix + "deposit 'x' has unknown terrain 'Marsh'"},
        {{base_source(), mod({{"deposits.toml", deposit("marsh", "zinc", 2, 1)}})},
         prefix + "deposit 'x' has unknown resource 'zinc'"},
        // The rules and the scenario come last, the rules first.
        {{base_with({{"templates.toml", TEMPLATE}, {"eras.toml", "era = 1"}})},
         "eras.toml: era: invalid type: integer 1, expected an array"},
        {{base_with({{"templates.toml", TEMPLATE}, {"pack.toml", MANIFEST}})},
         prefix + "no usable division template"},
        {{base_with({{"pack.toml", MANIFEST + "rules = 1\nscenario = 1"}})},
         "pack.toml: rules: invalid type: integer 1, expected struct Rules"},
        {{base_source(), mod({{"pack.toml", "scenario = 1\n[rules]\nfuel_resource = 'wood'"}})},
         prefix + "fuel resource 'wood' is not defined"},
        {{base_source(), mod({{"pack.toml", "scenario = 1979-05-27"}})},
         "pack.toml: scenario: invalid type: date-time string \"1979-05-27\", expected struct "
         "Scenario"},
    });
}

// Named amounts become lists with one place for each possible item, in the order of the merged
// entries and with 0 for items not named.
TEST(Resolve, TurnsNamesIntoDenseListsAndRaisesZeroCosts) {
    // All four kinds of equipment are defined again, in this order, because the battalions of the
    // base pack refer to them by name.
    const auto loaded = Content::load(std::array{base_with({
        {"equipment.toml", equipment("rifles", "resources = { oil = 2 }") + equipment("artillery") +
                               equipment("trucks") + equipment("tanks")},
    })});
    ASSERT_TRUE(loaded) << loaded.error().text();
    // Oil is the second of four resources, so `{ oil = 2 }` puts the 2 at position 1.
    EXPECT_EQ(json::to_text(loaded->equipment[EquipmentId{0}].resources), "[0,2,0,0]");
    // Read by position, the armor battalion needs 20 rifles, no artillery, 10 trucks and 50 tanks.
    EXPECT_EQ(json::to_text(loaded->battalions[BattalionId{3}].equipment), "[20,0,10,50]");
    EXPECT_EQ(json::to_text(loaded->templates[2].battalions), "[0,0,2,3]");

    // A later pack's amounts merge into the earlier ones.
    const Content content = load_on_base({mod({
        {"equipment.toml", "[[equipment]]\nid = 'rifles'\nresources = { oil = 2 }\ncost = 0"},
        {"battalions.toml", "[[battalion]]\nid = 'infantry'\nspeed = 0"},
        {"constructions.toml", "[[construction]]\nid = 'infrastructure'\ncost = 0"},
    })});
    // The 1 comes from the base pack and the 2 from the later one. Had the table been replaced
    // instead of merged, the first place would be 0.
    EXPECT_EQ(json::to_text(content.equipment[EquipmentId{0}].resources), "[1,2,0,0]");
    // A cost of 0 is raised to 1 for equipment and for constructions. The speed of a battalion,
    // checked below, stays 0 as written.
    EXPECT_EQ(content.equipment[EquipmentId{0}].cost, 1U);
    EXPECT_EQ(content.constructions[ConstructionId{2}].cost, 1U);
    EXPECT_EQ(content.battalions[BattalionId{0}].speed, 0U);
}

// An identifier is a position and not a lasting name: an entry placed in front moves those behind
// it. Identifiers are therefore comparable only between contents with the same merged order.
TEST(Resolve, GivesIdentifiersByPositionAfterTheMerge) {
    // A resource before all others, which a later pack removes again.
    const PackSource zinc_first =
        base_with({{"resources.toml",
                    "[[resource]]\nid = 'zinc'\n" + base_source().files.at("resources.toml")}});
    const auto shifted = Content::load(std::array{zinc_first});
    ASSERT_TRUE(shifted) << shifted.error().text();
    // With zinc at position 0, oil moves from 1 to 2. The amounts and the deposits below have to
    // move along with it, or they would point at the wrong resource.
    EXPECT_EQ(shifted->fuel, ResourceId{2});
    EXPECT_EQ(json::to_text(shifted->equipment[EquipmentId{0}].resources), "[0,1,0,0,0]");
    EXPECT_EQ(shifted->deposits[0].resource, ResourceId{1});
    // Content with other resources must not pass for the base content, so the two fingerprints
    // have to differ.
    EXPECT_NE(shifted->fingerprint, Content::base()->fingerprint);

    // The removal takes effect before positions are given, so it leaves no gap: fuel, amounts and
    // deposits all come out as in the base pack.
    const auto removed = Content::load(std::vector{
        zinc_first, mod({{"resources.toml", "[[resource]]\nid = 'zinc'\nremove = true"}})});
    ASSERT_TRUE(removed) << removed.error().text();
    const Content& base = *Content::base();
    EXPECT_EQ(removed->fuel, base.fuel);
    EXPECT_EQ(json::to_text(removed->resources), json::to_text(base.resources));
    EXPECT_EQ(json::to_text(removed->equipment), json::to_text(base.equipment));
    EXPECT_EQ(json::to_text(removed->deposits), json::to_text(base.deposits));
}

// The file holds the full set of terrains twice, after an entry 'Plains' that matches no terrain
// because of its capital letter. The result still has one definition for each terrain.
TEST(Resolve, TakesTheFirstEntryOfEachTerrainAndIgnoresOthers) {
    const auto loaded = Content::load(std::array{base_with(
        {{"terrain.toml", "[[terrain]]\nid = 'Plains'\nmovement = 1\ndensity = 0\ndefense = 0\n"
                          "width = 0\n" +
                              terrain_without({}) + terrain_without({})}})});
    ASSERT_TRUE(loaded) << loaded.error().text();
    EXPECT_EQ(loaded->terrain.size(), geo::TERRAIN_COUNT);
    for (const geo::Terrain terrain :
         {geo::Terrain::Ocean, geo::Terrain::Plains, geo::Terrain::Tundra}) {
        // The ones show that the values come from the entries written here. Had the entry 'Plains'
        // been taken for the plains, its zeros would appear instead.
        const TerrainDef& def = loaded->terrain[terrain];
        EXPECT_EQ(json::to_text(def),
                  concat(R"({"id":")", Content::base()->terrain[terrain].id, R"(","movement":)",
                         Content::base()->terrain[terrain].movement,
                         R"(,"density":1,"defense":1,"width":1})"));
    }
}

// The order must be stable: 'a' and 'c' both start in 1946 and keep the order in which they were
// written, behind 'b' of 1900 and 'd' of 1939.
TEST(Resolve, SortsErasByStartKeepingTheMergedOrderOfEqualOnes) {
    const auto loaded = Content::load(std::array{base_with(
        {{"eras.toml", era(1946, "a") + era(1900, "b") + era(1946, "c") + era(1939, "d")}})});
    ASSERT_TRUE(loaded) << loaded.error().text();
    EXPECT_THAT(loaded->eras, ElementsAre(Field(&EraDef::id, "b"), Field(&EraDef::id, "d"),
                                          Field(&EraDef::id, "a"), Field(&EraDef::id, "c")));
    // Eras and deposits may be missing altogether, unlike resources, equipment, battalions,
    // constructions and templates, of which at least one is required.
    EXPECT_EQ(outcome({base_with({{"eras.toml", ""}, {"deposits.toml", ""}})}), "loads");
}

} // namespace
} // namespace sim::content
