/*
 * Feeds packs written as TOML text to the content loader and compares the result with an exact
 * expectation. Helpers build a nearly complete file in which one value, key or shape differs; the
 * fixtures put it in place of a base file or add it as a second pack. Failures are compared by
 * their full text, path and wording included, so any change to a message shows up here. Successes
 * are compared as JSON, which covers each written field of a record at once. No test keeps state
 * for another, and expected records start as copies of the shared base content.
 */
#include "content/pack_fields.hpp"
#include "json/writer.hpp"
#include "packs.hpp"
#include "support/text.hpp"

#include <gtest/gtest.h>

namespace sim::content {
namespace {

using namespace sim::content::fixtures;

/// The base pack with its `[rules]` replaced.
PackSource with_rules(std::string_view rules) {
    // The given text replaces the whole manifest, so the identity keys and the scenario have to be
    // written out again. `rules` must be a single TOML value, a table or an array, and must stand
    // before `[scenario]`: after that header it would be a key of the scenario.
    return base_with(
        {{"pack.toml", concat("id = 'base'\nname = 'B'\nversion = '1'\nrules = ", rules,
                              "\n[scenario]\nstart_year = 1936\nstart_month = 1\nstart_day = 1\n"
                              "starting_stockpile_days = 180\n")}});
}

using Settings = std::vector<std::pair<std::string_view, std::string_view>>;

/// A complete `[rules]` table, inline, with some values changed or added, and those whose new value
/// is empty left out.
std::string rules_with(const Settings& changes) {
    // Each number equals the position of its field in the record, and the text 'oil' stands
    // fourteenth. ReadARecordFromAnArrayOfItsFields passes the same twenty values without keys, so
    // a changed value or a new field here must be changed there too.
    Settings rules = {
        {"factory_output", "1"},
        {"construction_output", "2"},
        {"max_factories_per_project", "3"},
        {"consumer_goods_permille", "4"},
        {"efficiency_start", "5"},
        {"efficiency_cap", "6"},
        {"max_infrastructure", "7"},
        {"max_battalions", "8"},
        {"training_hours", "9"},
        {"supply_range", "10"},
        {"supply_falloff", "11"},
        {"supply_per_infrastructure", "12"},
        {"attrition_below", "13"},
        {"fuel_resource", "'oil'"},
        {"divisions_per_army", "15"},
        {"commander_attack_per_level", "16"},
        {"commander_defense_per_level", "17"},
        {"commander_logistics_per_level", "18"},
        {"commander_planning_per_level", "19"},
        {"commander_experience_per_level", "20"},
    };
    // A known key is overwritten in place and a new one goes to the end, so no key is written
    // twice, which TOML forbids. With {"max_infrastructure", "256"} the "7" becomes "256", while
    // {"anything", "[{}]"} becomes a twenty-first setting.
    for (const auto& [key, value] : changes) {
        const auto found = std::ranges::find(rules, key, &Settings::value_type::first);
        if (found == rules.end()) {
            rules.emplace_back(key, value);
        } else {
            found->second = value;
        }
    }
    // Runs after all changes are in, because the empty value is only a mark for leaving a key out.
    // An empty TOML string is written as two quotes and so is not empty here.
    std::erase_if(rules, [](const auto& setting) { return setting.second.empty(); });
    return concat(
        "{ ",
        join(rules, ", ",
             [](const auto& setting) { return concat(setting.first, " = ", setting.second); }),
        " }");
}

// Tries values at and just beyond the limits of a field: 255 loads as max_infrastructure and 256
// does not. A number out of range is an "invalid value", while 1.5 or a quoted '5' is an "invalid
// type", since neither is converted to an integer. The limit for factory_output is the largest
// signed 64-bit integer, also the largest that TOML has to support. The unknown key `anything` is
// passed over.
TEST(Records, HoldRulesToTheirFieldsWidths) {
    const std::string prefix = "pack.toml: rules.";
    expect_outcomes({
        {{with_rules(rules_with({}))}, "loads"},
        {{with_rules(rules_with({{"max_infrastructure", "255"}, {"anything", "[{}]"}}))}, "loads"},
        {{with_rules(rules_with({{"max_infrastructure", "256"}}))},
         prefix +
             "max_infrastructure: invalid value: integer 256, expected an integer from 0 to 255"},
        {{with_rules(rules_with({{"training_hours", "-1"}}))},
         prefix + "training_hours: invalid value: integer -1, expected an integer from 0 to "
                  "4294967295"},
        {{with_rules(rules_with({{"factory_output", "1.5"}}))},
         prefix + "factory_output: invalid type: floating-point number 1.5, expected an integer "
                  "from 0 to 9223372036854775807"},
        {{with_rules(rules_with({{"factory_output", "'5'"}}))},
         prefix + "factory_output: invalid type: string \"5\", expected an integer from 0 to "
                  "9223372036854775807"},
        {{with_rules(rules_with({{"factory_output", "9223372036854775807"}}))}, "loads"},
        {{with_rules(rules_with({{"fuel_resource", "1"}}))},
         prefix + "fuel_resource: invalid type: integer 1, expected a quoted string"},
        // The first bad key in byte order, though supply_range comes first in the record.
        {{with_rules(rules_with({{"supply_range", "-1"}, {"factory_output", "-1"}}))},
         prefix + "factory_output: invalid value: integer -1, expected an integer from 0 to "
                  "9223372036854775807"},
    });
}

// Values are read before the record is checked for gaps, so the boolean in max_battalions is
// reported although divisions_per_army is missing as well.
TEST(Records, NameTheFirstMissingKeyInDeclaredOrder) {
    // Listed against the order of the record, where attrition_below is thirteenth and
    // divisions_per_army fifteenth. The error must follow the record, not this list.
    const Settings without_two = {{"divisions_per_army", ""}, {"attrition_below", ""}};
    expect_outcomes({
        {{with_rules(rules_with(without_two))}, "pack.toml: rules: missing key 'attrition_below'"},
        // A bad value is found before a missing key.
        {{with_rules(rules_with({{"divisions_per_army", ""}, {"max_battalions", "true"}}))},
         "pack.toml: rules.max_battalions: invalid type: boolean true, expected an integer from 0 "
         "to 4294967295"},
    });
    // Leaving out fuel_resource is no error: the text stays empty and no fuel is looked up, so
    // `fuel` holds no identifier. A name that is given must exist, as the checks in the resolve
    // tests show.
    const auto loaded = Content::load(std::array{with_rules(rules_with({{"fuel_resource", ""}}))});
    ASSERT_TRUE(loaded) << loaded.error().text();
    EXPECT_EQ(loaded->rules.fuel_resource, "");
    EXPECT_EQ(loaded->fuel, std::nullopt);
}

// A record may also be written as an array, whose elements are matched to the fields by position
// in declared order.
TEST(Records, ReadARecordFromAnArrayOfItsFields) {
    // Gives the rules as JSON or else the error text, so that good and bad input can both be
    // compared as plain strings.
    const auto rules_of = [](std::string_view rules) {
        const auto loaded = Content::load(std::array{with_rules(rules)});
        return loaded ? json::to_text(loaded->rules) : loaded.error().text();
    };
    // Both forms hold the same values, so a field filled from the wrong position would make the
    // two texts differ.
    EXPECT_EQ(
        rules_of("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 'oil', 15, 16, 17, 18, 19, 20]"),
        rules_of(rules_with({})));
    // Thirteen elements end just before fuel_resource. The message gives the number of elements
    // found and the number the record has.
    EXPECT_EQ(rules_of("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]"),
              "pack.toml: rules: invalid length 13, expected struct Rules with 20 elements");
    // One element too many is reported in other words, without the name of the record.
    EXPECT_EQ(
        rules_of("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 'oil', 15, 16, 17, 18, 19, 20, 21]"),
        "pack.toml: rules: invalid length 21, expected fewer elements in array");
    // The seventh element is read, and refused, before the end of the array is reached. The bad
    // value is therefore reported rather than the length 7.
    EXPECT_EQ(
        rules_of("[1, 2, 3, 4, 5, 6, 999]"),
        "pack.toml: rules.max_infrastructure: invalid value: integer 999, expected an integer "
        "from 0 to 255");

    // The scenario and the terrain entries are written as arrays in a pack loaded on top of the
    // base. Each terrain row holds id, movement, density, defense and width in that order.
    const Content from_array = load_on_base({mod({
        {"pack.toml", "scenario = [1936, 13, 1, 180]"},
        {"terrain.toml", "terrain = [['ocean', 10, 0, 0, 40], ['plains', 11, 1000, 0, 40], "
                         "['forest', 15, 550, 150, 30], ['hills', 18, 500, 250, 30], "
                         "['mountains', 35, 180, 500, 20], ['desert', 13, 90, 0, 40], "
                         "['marsh', 22, 300, 300, 20], ['tundra', 16, 120, 100, 30]]"},
    })});
    // The month 13 comes through unchanged: loading holds it to the width of its field, not to the
    // calendar.
    EXPECT_EQ(
        json::to_text(from_array.scenario),
        R"({"start_year":1936,"start_month":13,"start_day":1,"starting_stockpile_days":180})");
    // `auto` makes a copy, so setting the movement of the plains to 11 leaves the shared base
    // content as it was for the other tests.
    auto terrain = Content::base()->terrain;
    terrain[geo::Terrain::Plains].movement = 11;
    EXPECT_EQ(json::to_text(from_array.terrain), json::to_text(terrain));

    // The fields after `width` take their defaults.
    const auto battalions = Content::load(std::array{base_with({
        {"battalions.toml", "battalion = [['x', 'X', 1000, {rifles = 1}, 800, 3, 5, 2]]"},
        {"templates.toml", "[[template]]\nid = 't'\nname = 'T'\nbattalions = { x = 1 }"},
    })});
    // The pack brings its own template because those of the base name battalions that are no
    // longer defined once 'x' is the only one.
    ASSERT_TRUE(battalions) << battalions.error().text();
    // The eight values given end with `width` = 2, and the four fields after it are filled in.
    // `{rifles = 1}` turns into [1,0,0,0], one amount for each of the four kinds of equipment in
    // the base pack.
    EXPECT_EQ(json::to_text(battalions->battalions),
              R"([{"id":"x","name":"X","manpower":1000,"equipment":[1,0,0,0],"speed":800,)"
              R"("attack":3,"defense":5,"width":2,"armored":false,"symbol":"infantry","supply":0,)"
              R"("fuel":0}])");
}

// Puts the same wrong shapes into each file that is read into a record, and checks that the
// message names that record and its number of fields.
TEST(Records, NameWhatEachFileExpects) {
    // Hides the `File` of the fixtures inside this test. `record` and `fields` are parts of the
    // expected message, so they change when a record is renamed or gains a field.
    struct File {
        std::string_view name;
        std::string_view key;
        std::string_view record;
        int fields;
    };
    // Resources are not in this table because their entries take no array form. They have cases of
    // their own after the loop.
    const auto files = std::to_array<File>({
        {"equipment.toml", "equipment", "RawEquipment", 8},
        {"battalions.toml", "battalion", "RawBattalion", 12},
        {"constructions.toml", "construction", "RawConstruction", 4},
        {"templates.toml", "template", "RawTemplate", 4},
        {"terrain.toml", "terrain", "TerrainDef", 5},
        {"deposits.toml", "deposit", "RawDeposit", 7},
        {"eras.toml", "era", "EraDef", 8},
    });
    for (const File& file : files) {
        // Replaces the file with a single line such as `era = [5]`. It refers to the `file` of the
        // current turn, so it must not outlive that turn.
        const auto entries = [&](std::string_view value) {
            return base_with({{std::string(file.name), concat(file.key, " = ", value)}});
        };
        const std::string prefix = concat(file.name, ": ", file.key);
        // An entry without a usable id is named by its position, counted from 1. An empty array
        // fails on its length, while a table whose only key is `ID` lacks 'id', because keys are
        // matched with their case.
        expect_outcomes({
            {{entries("{}")}, prefix + ": invalid type: table, expected an array"},
            {{entries("[5]")},
             concat(prefix, "[#1]: invalid type: integer 5, expected struct ", file.record)},
            {{entries("[1979-05-27]")},
             concat(prefix, "[#1]: invalid type: date-time string \"1979-05-27\", expected struct ",
                    file.record)},
            {{entries("[[]]")},
             concat(prefix, "[#1]: invalid length 0, expected struct ", file.record, " with ",
                    file.fields, " elements")},
            {{entries("[{ID = 'x'}]")}, concat(prefix, "[#1]: missing key 'id'")},
        });
    }
    // A row for terrain fails both when it is too short and when it is too long. A resource row is
    // refused whatever its length, since a resource entry has to be a table.
    expect_outcomes({
        {{base_with({{"terrain.toml", "terrain = [['plains']]"}})},
         "terrain.toml: terrain[#1]: invalid length 1, expected struct TerrainDef with 5 elements"},
        {{base_with({{"terrain.toml", "terrain = [['plains', 1, 2, 3, 4, 5]]"}})},
         "terrain.toml: terrain[#1]: invalid length 6, expected fewer elements in array"},
        {{base_with({{"resources.toml", "resource = {}"}})},
         "resources.toml: resource: invalid type: table, expected an array"},
        {{base_with({{"resources.toml", "resource = [['steel', 'Steel']]"}})},
         "resources.toml: resource[#1]: invalid type: array, expected a table"},
    });
}

// Gives a text of `times` characters that takes twice as many bytes, for cuts that could fall
// inside a character.
std::string repeated_e(std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += "\xc3\xa9";
    }
    return text;
}

// The values of a resource entry must be quoted strings even under keys that mean nothing to it,
// unlike in a construction, where `remove = true` is passed over. An id that is not a text cannot
// name its entry, so `id = 5` is reported under [#1].
TEST(Records, TakeOnlyTextsInAResourceEntry) {
    // The long id shows how the cut is made. The 'a' takes one byte and each further character
    // two, so 29 of them reach byte 59 and the thirtieth would fill bytes 60 and 61. With a limit
    // of 60 bytes that character is dropped whole and "..." follows. The two entries in the last
    // case both count as having an empty id, which is why they collide.
    expect_outcomes({
        // The first pack lays its entries down as they are, "remove" and all.
        {{base_with({{"resources.toml", "[[resource]]\nid = 'steel'\nremove = true"}})},
         "resources.toml: resource['steel'].remove: invalid type: boolean true, expected a quoted "
         "string"},
        {{base_with({{"resources.toml", "[[resource]]\nid = 5"}})},
         "resources.toml: resource[#1].id: invalid type: integer 5, expected a quoted string"},
        // Elsewhere an unknown key does no harm.
        {{base_with({{"constructions.toml",
                      "[[construction]]\nid = 'c'\nname = 'C'\neffect = 'infrastructure'\n"
                      "cost = 1\nremove = true"}})},
         "loads"},
        // A long id is cut short, between two characters.
        {{base_with(
             {{"resources.toml", concat("[[resource]]\nid = 'a", repeated_e(50), "'\nname = 1")}})},
         concat("resources.toml: resource['a", repeated_e(29),
                "...'].name: invalid type: integer 1, "
                "expected a quoted string")},
        // Without `id`, a resource's id is the empty text.
        {{base_with(
             {{"resources.toml", "[[resource]]\nID = 'steel'\n[[resource]]\nname = 'Oil'"}})},
         "invalid content: duplicate resource id ''"},
    });
}

// An enumeration is given as a name or as a table with that name as its only key and an empty
// table or array as its value. Case counts in both forms.
TEST(Records, ReadEnumerationsByTheirExactNames) {
    // `role` is a whole line of TOML, or nothing to leave the key out. The one infantry battalion
    // makes the template usable; without it the pack would fail for another reason and hide the
    // role.
    const auto template_role = [](std::string_view role) {
        const auto loaded = Content::load(std::array{base_with(
            {{"templates.toml",
              concat("[[template]]\nid = 't'\nname = 'T'\nbattalions = { infantry = 1 }\n",
                     role)}})});
        return loaded ? json::to_text(loaded->templates[0].role) : loaded.error().text();
    };
    const std::string prefix = "templates.toml: template['t'].role: ";
    const std::string names = "one of 'line', 'mobile', 'armored', 'custom'";
    EXPECT_EQ(template_role(""), "\"custom\"");
    EXPECT_EQ(template_role("role = 'armored'"), "\"armored\"");
    // The empty value adds nothing to the name, so this gives the same role as the quoted
    // 'armored'.
    EXPECT_EQ(template_role("role = { armored = {} }"), "\"armored\"");
    EXPECT_EQ(template_role("role = { line = [] }"), "\"line\"");
    EXPECT_EQ(template_role("role = 'Line'"), prefix + "unknown name 'Line', expected " + names);
    // The key of a one-key table is looked up like a plain name and gives the same error as `role
    // = 'Line'`.
    EXPECT_EQ(template_role("role = { Line = {} }"),
              prefix + "unknown name 'Line', expected " + names);
    // Here the name is known but its value is not empty, so the complaint is about the table and
    // not the name.
    EXPECT_EQ(template_role("role = { armored = 1 }"),
              prefix + "invalid type: table, expected " + names);
    EXPECT_EQ(template_role("role = { armored = { a = 1 } }"),
              prefix + "invalid type: table, expected " + names);
    // No key and, below, two keys both fail as a wrong type, because neither table picks out one
    // name.
    EXPECT_EQ(template_role("role = {}"), prefix + "invalid type: table, expected " + names);
    EXPECT_EQ(template_role("role = { line = {}, mobile = {} }"),
              prefix + "invalid type: table, expected " + names);
    EXPECT_EQ(template_role("role = 0"), prefix + "invalid type: integer 0, expected " + names);

    // The list of names in the message belongs to the field: an effect offers its own three, not
    // those of a role.
    EXPECT_EQ(outcome({base_with({{"constructions.toml",
                                   "[[construction]]\nid = 'c'\nname = 'C'\neffect = 'farm'\n"
                                   "cost = 1"}})}),
              "constructions.toml: construction['c'].effect: unknown name 'farm', expected one of "
              "'civilian_factory', 'military_factory', 'infrastructure'");
}

// Checks that limits follow the field in entries as they do in the rules: one byte for a battalion
// count, 32 bits with a sign for the start of an era and without one for its body size.
TEST(Records, HoldIntegersToTheirFieldsWidths) {
    // Only the number of armor battalions varies. The fixed infantry battalion keeps the template
    // usable when that number is 0.
    const auto with_template = [](std::string_view count) {
        return base_with({{"templates.toml", concat("[[template]]\nid = 't'\nname = 'T'\n"
                                                    "battalions = { infantry = 1, armor = ",
                                                    count, " }")}});
    };
    const auto with_era = [](std::string_view start, std::string_view body_size) {
        return base_with(
            {{"eras.toml", concat("[[era]]\nid = 'e'\nname = 'E'\nstart = ", start,
                                  "\ndecor = 'd'\nheading_font = 'h'\nbody_font = 'b'\n"
                                  "body_size = ",
                                  body_size, "\ncolors = { panel = '#000000' }")}});
    };
    // Names only the id and the cost, so it must be loaded after the base pack, which supplies the
    // other keys of the rifles.
    const auto with_cost = [](std::string_view cost) {
        return mod({{"equipment.toml", concat("[[equipment]]\nid = 'rifles'\ncost = ", cost)}});
    };
    // The era start -2147483649 is one below the lowest 32-bit integer, whereas -100 is an
    // ordinary value. `inf` is valid TOML but a floating-point number, so it fails on its type and
    // not on its size.
    expect_outcomes({
        {{with_template("0")}, "loads"},
        {{with_template("255")}, "loads"},
        {{with_template("256")},
         "templates.toml: template['t'].battalions.armor: invalid value: integer 256, expected an "
         "integer from 0 to 255"},
        {{with_era("-100", "0")}, "loads"},
        {{with_era("-2147483649", "0")},
         "eras.toml: era['e'].start: invalid value: integer -2147483649, expected an integer from "
         "-2147483648 to 2147483647"},
        {{with_era("1900", "-1")},
         "eras.toml: era['e'].body_size: invalid value: integer -1, expected an integer from 0 to "
         "4294967295"},
        {{base_source(), with_cost("0")}, "loads"},
        {{base_source(), with_cost("-1")},
         "equipment.toml: equipment['rifles'].cost: invalid value: integer -1, expected an integer "
         "from 0 to 9223372036854775807"},
        {{base_source(), with_cost("1.5")},
         "equipment.toml: equipment['rifles'].cost: invalid type: floating-point number 1.5, "
         "expected an integer from 0 to 9223372036854775807"},
        {{base_source(), with_cost("inf")},
         "equipment.toml: equipment['rifles'].cost: invalid type: floating-point number inf, "
         "expected an integer from 0 to 9223372036854775807"},
    });
}

// Bad values are looked for in byte order of the keys, missing keys in the order of the record.
TEST(Records, ReportTheFirstBadKeyByNameAndTheFirstMissingOneAsDeclared) {
    // Leaves out the required `speed` and `attack`, so each case has to supply them or be about
    // their absence.
    const auto battalion = [](std::string_view keys) {
        return base_with(
            {{"battalions.toml", concat("[[battalion]]\nid = 'b'\nname = 'B'\nmanpower = 1\n"
                                        "defense = 1\nwidth = 1\n",
                                        keys)}});
    };
    // With both values bad, `attack` is reported because it sorts before `speed`, although it is
    // written later. With both missing, `speed` is reported because the record declares it first.
    // A quoted value is cut like an id: of 61 letters 60 are shown, followed by "...".
    expect_outcomes({
        {{battalion("speed = -1\nattack = -1")},
         "battalions.toml: battalion['b'].attack: invalid value: integer -1, expected an integer "
         "from 0 to 9223372036854775807"},
        {{battalion("")}, "battalions.toml: battalion['b']: missing key 'speed'"},
        {{battalion("speed = 1\nattack = 1\nsymbol = 1\narmored = 'yes'")},
         "battalions.toml: battalion['b'].armored: invalid type: string \"yes\", expected true or "
         "false"},
        {{battalion("speed = 1\nattack = 1\nequipment = { rifles = { n = 1 } }")},
         "battalions.toml: battalion['b'].equipment.rifles: invalid type: table, expected an "
         "integer from 0 to 9223372036854775807"},
        {{battalion(concat("speed = 1\nattack = 1\nsymbol = '", std::string(61, 's'),
                           "'\narmored = '", std::string(61, 'a'), "'"))},
         concat("battalions.toml: battalion['b'].armored: invalid type: string \"",
                std::string(60, 'a'), "...\", expected true or false")},
        {{battalion("speed = 1\nattack = 1\nequipment = [1]")},
         "battalions.toml: battalion['b'].equipment: invalid type: array, expected a table"},
    });
}

// The same incomplete entry loads or fails depending on what lies beneath it: required keys are
// looked for after the packs have been merged.
TEST(Records, CheckAnEntryOnlyInItsMergedForm) {
    const File speed{"battalions.toml", "[[battalion]]\nid = 'armor'\nspeed = 1"};
    const Content content = load_on_base({mod({speed})});
    // A copy of the armor battalion from the base, with the one changed key set by hand. Equality
    // with it shows that the merge left the other fields alone.
    BattalionDef expected = Content::base()->battalions[BattalionId{3}];
    expected.speed = 1;
    EXPECT_EQ(json::to_text(content.battalions[BattalionId{3}]), json::to_text(expected));
    // Alone in the first pack, the entry has nothing to merge with. It has an id, so `name` is the
    // first key found missing.
    EXPECT_EQ(outcome({base_with({speed})}),
              "battalions.toml: battalion['armor']: missing key 'name'");

    const Content cheaper =
        load_on_base({mod({{"equipment.toml", "[[equipment]]\nid = 'rifles'\ncost = 9"}})});
    EquipmentDef rifles = Content::base()->equipment[EquipmentId{0}];
    rifles.cost = 9;
    EXPECT_EQ(json::to_text(cheaper.equipment[EquipmentId{0}]), json::to_text(rifles));
}

// The new entries hold their required keys only. They are added behind those of the base, hence
// the use of the last element of each list.
TEST(Records, GiveLeftOutKeysTheirDefaults) {
    const Content content = load_on_base({mod({
        {"equipment.toml", "[[equipment]]\nid = 'e'\nname = 'E'\nunit = 'u'\ncost = 1"},
        {"battalions.toml", "[[battalion]]\nid = 'b'\nname = 'B'\nmanpower = 1\nspeed = 1\n"
                            "attack = 1\ndefense = 1\nwidth = 1"},
        {"templates.toml", "[[template]]\nid = 't'\nname = 'T'\nbattalions = {}"},
        {"deposits.toml", "[[deposit]]\nid = 'd'\nterrain = 'plains'\nresource = 'oil'\n"
                          "chance = 1\nmin = 1\nmax = 1"},
    })});
    // The resources were left out, yet the list has a zero for each of the four resources of the
    // base pack.
    EXPECT_EQ(json::to_text(last(content.equipment)),
              R"({"id":"e","name":"E","unit":"u","cost":1,"resources":[0,0,0,0],"ai_weight":0,)"
              R"("start_share":0,"start_stock_per_million":0})");
    // The equipment list has five places, not four, because the pack also adds the equipment 'e'.
    // Amounts are laid out after all packs are merged.
    EXPECT_EQ(json::to_text(last(content.battalions)),
              R"({"id":"b","name":"B","manpower":1,"equipment":[0,0,0,0,0],"speed":1,"attack":1,)"
              R"("defense":1,"width":1,"armored":false,"symbol":"infantry","supply":0,"fuel":0})");
    // A template without battalions is accepted here because the base pack still supplies usable
    // ones. Its list has five places because of the added battalion 'b'.
    EXPECT_EQ(json::to_text(content.templates.back()),
              R"({"id":"t","name":"T","role":"custom","battalions":[0,0,0,0,0]})");
    // The names are resolved: 'oil' has become 1, its position among the resources, and 'plains' a
    // terrain value, which is written as "Plains".
    EXPECT_EQ(
        json::to_text(content.deposits.back()),
        R"({"id":"d","terrain":"Plains","resource":1,"chance":1,"min":1,"max":1,"south":false})");
}

} // namespace
} // namespace sim::content
