#include "content/content.hpp"
#include "game/consistency.hpp"
#include "game/simulation.hpp"
#include "support/text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace sim::sim {
namespace {

/// The figures of a pack that overrides every number of the base pack with one extreme.
struct Extreme {
    std::string_view name;
    std::string_view u8;
    std::string_view u32;
    std::string_view u64; ///< the largest that a pack can give is the largest signed one
    std::string_view year;
    std::string_view month;
    std::string_view battalions; ///< of each type in each template: a template needs one
    std::string_view price;      ///< what a battalion needs of men and equipment
};

constexpr Extreme NOTHING{"Nothing", "0", "0", "0", "0", "1", "1", "0"};
constexpr Extreme EVERYTHING{"Everything", "255", "4294967295", "9223372036854775807",
                             "2147483647", "12",  "255",        "9223372036854775807"};
/// Everything but the price of divisions and the date, so that there are armies, and they may
/// go to war within the season.
constexpr Extreme MIGHT{"Might", "255", "4294967295", "9223372036854775807",
                        "1936",  "3",   "255",        "0"};

constexpr auto RESOURCES = std::to_array<std::string_view>({"steel", "oil", "coal", "rubber"});
constexpr auto EQUIPMENT =
    std::to_array<std::string_view>({"rifles", "artillery", "trucks", "tanks"});
constexpr auto BATTALIONS =
    std::to_array<std::string_view>({"infantry", "artillery", "motorized", "armor"});
constexpr auto TERRAIN = std::to_array<std::string_view>(
    {"ocean", "plains", "forest", "hills", "mountains", "desert", "marsh", "tundra"});
constexpr auto CONSTRUCTIONS =
    std::to_array<std::string_view>({"civilian_factory", "military_factory", "infrastructure"});
constexpr auto TEMPLATES = std::to_array<std::string_view>(
    {"infantry_division", "motorized_division", "armored_division"});

/// `{ steel = N, oil = N, ... }` for every name.
std::string table_of(std::span<const std::string_view> names, std::string_view value) {
    std::string text = "{ ";
    for (const std::string_view name : names) {
        text += concat(name, " = ", value, name == names.back() ? " }" : ", ");
    }
    return text;
}

content::PackSource pack_of(const Extreme& at) {
    std::string manifest = concat(R"(id = "edge"
name = "Edge"
version = "1"
requires = ["base"]

[scenario]
start_year = )",
                                  at.year, "\nstart_month = ", at.month,
                                  "\nstart_day = ", at.month == "1" ? "1" : "31",
                                  "\nstarting_stockpile_days = ", at.u64, "\n\n[rules]\n");
    for (const std::string_view key :
         {"factory_output", "construction_output", "max_factories_per_project",
          "consumer_goods_permille", "supply_range", "supply_falloff",
          "supply_per_infrastructure"}) {
        manifest += concat(key, " = ", at.u64, '\n');
    }
    for (const std::string_view key :
         {"efficiency_start", "efficiency_cap", "max_battalions", "training_hours",
          "attrition_below", "divisions_per_army", "commander_attack_per_level",
          "commander_defense_per_level", "commander_logistics_per_level",
          "commander_planning_per_level", "commander_experience_per_level"}) {
        manifest += concat(key, " = ", at.u32, '\n');
    }
    manifest += concat("max_infrastructure = ", at.u8, '\n');

    std::string equipment;
    for (const std::string_view id : EQUIPMENT) {
        equipment +=
            concat("[[equipment]]\nid = \"", id, "\"\ncost = ", at.u64,
                   "\nresources = ", table_of(RESOURCES, at.u64), "\nai_weight = ", at.u32,
                   "\nstart_share = ", at.u64, "\nstart_stock_per_million = ", at.u64, "\n\n");
    }
    std::string battalions;
    for (const std::string_view id : BATTALIONS) {
        battalions += concat("[[battalion]]\nid = \"", id, "\"\nmanpower = ", at.price,
                             "\nequipment = ", table_of(EQUIPMENT, at.price), "\nspeed = ", at.u64,
                             "\nattack = ", at.u64, "\ndefense = ", at.u64, "\nwidth = ", at.u32,
                             "\nsupply = ", at.u64, "\nfuel = ", at.u64, "\n\n");
    }
    std::string terrain;
    for (const std::string_view id : TERRAIN) {
        terrain +=
            concat("[[terrain]]\nid = \"", id, "\"\nmovement = ", at.u32, "\ndensity = ", at.u64,
                   "\ndefense = ", at.u64, "\nwidth = ", at.u32, "\n\n");
    }
    std::string constructions;
    for (const std::string_view id : CONSTRUCTIONS) {
        constructions += concat("[[construction]]\nid = \"", id, "\"\ncost = ", at.u64, "\n\n");
    }
    std::string templates;
    for (const std::string_view id : TEMPLATES) {
        templates += concat("[[template]]\nid = \"", id,
                            "\"\nbattalions = ", table_of(BATTALIONS, at.battalions), "\n\n");
    }
    std::string deposits;
    for (const std::string_view terrain_id : std::span(TERRAIN).subspan(1)) {
        deposits += concat("[[deposit]]\nid = \"", terrain_id, "_extreme\"\nterrain = \"",
                           terrain_id, "\"\nresource = \"oil\"\nchance = ", at.u32,
                           "\nmin = ", at.u32, "\nmax = ", at.u32, "\n\n");
    }
    return {{{"pack.toml", manifest},
             {"equipment.toml", equipment},
             {"battalions.toml", battalions},
             {"terrain.toml", terrain},
             {"constructions.toml", constructions},
             {"templates.toml", templates},
             {"deposits.toml", deposits}}};
}

class ExtremeContent : public testing::TestWithParam<Extreme> {};

// Under the sanitizers, this shows that no figure a pack may give leads the simulation into
// undefined behaviour: a world is made, and the computer plays it at war for a season.
TEST_P(ExtremeContent, PlaysWithoutFault) {
    const std::array packs{content::base_source(), pack_of(GetParam())};
    auto loaded = content::Content::load(packs);
    ASSERT_TRUE(loaded) << loaded.error().text();
    auto content = std::make_shared<const content::Content>(std::move(*loaded));

    Simulation game = Simulation::with_content({}, content);
    // Wars from the first hour, so that there is fighting whatever the opponents would choose.
    for (std::size_t country = 1; country < game.world.countries.size(); ++country) {
        game.submit(DeclareWar{CountryId::from(country - 1), CountryId::from(country)});
    }
    for (int hour = 0; hour < 24 * 100; ++hour) {
        game.tick();
    }
    EXPECT_EQ(save::find_inconsistency(game.geo, *game.content, game.world), std::nullopt);
    const auto restored = Simulation::from_save(game.to_save(), content); // such a game saves too
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->checksum(), game.checksum());
}

INSTANTIATE_TEST_SUITE_P(Figures, ExtremeContent, testing::Values(NOTHING, EVERYTHING, MIGHT),
                         [](const testing::TestParamInfo<Extreme>& extreme) {
                             return std::string(extreme.param.name);
                         });

} // namespace
} // namespace sim::sim
