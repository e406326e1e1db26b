#include "game/simulation.hpp"
#include "reference_maps.hpp"
#include "rules/economy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim::sim {
namespace {

using mapgen::MapGenParams;

constexpr u32 HOURS_PER_DAY = 24;

using reference_maps::LARGE;
using reference_maps::SMALL;

/// The checksums of a game in which the computer plays every country, after whole days.
struct KnownGame {
    std::string_view name;
    MapGenParams params;
    std::vector<std::pair<u32, u64>> checksums; ///< by ascending day
};

class KnownGames : public testing::TestWithParam<KnownGame> {};

TEST_P(KnownGames, GiveTheirChecksums) {
    const KnownGame& known = GetParam();
    Simulation game = Simulation::create(known.params);
    u32 day = 0;
    for (const auto& [wanted_day, checksum] : known.checksums) {
        for (; day < wanted_day; ++day) {
            for (u32 hour = 0; hour < HOURS_PER_DAY; ++hour) {
                game.tick();
            }
        }
        EXPECT_EQ(game.checksum(), checksum) << "day " << day;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ComputerOnly, KnownGames,
    testing::Values(
        KnownGame{"seed_1936",
                  {},
                  {{0, 0xb5a3f0f1570921ef},
                   {1, 0x0fea4ee4bb037c6f},
                   {365, 0x97aade7b5dddfa87},
                   {3650, 0x6aac2875a6d67e84}}},
        KnownGame{"seed_1", {.seed = 1}, {{0, 0x656b8311fffa7043}, {1, 0x2cf48d0616ab96ee}}},
        KnownGame{"seed_12",
                  {.seed = 12},
                  {{0, 0xc25ef849c6695ddf}, {1, 0xf0de5f38414251d3}, {365, 0xac6f9b45b0d93a44}}},
        KnownGame{"small",
                  SMALL,
                  {{0, 0xe43fcd20d61d2b7e},
                   {1, 0xeec1069ef53846cb},
                   {365, 0x1f218ef08000d052},
                   {3650, 0x79e7b766bef25b0d}}},
        KnownGame{"large", LARGE, {{0, 0xe7d6ed0d3ea37108}}}),
    [](const testing::TestParamInfo<KnownGame>& known) { return std::string(known.param.name); });

TEST(NewGame, IsAPureFunctionOfItsParametersAndContent) {
    const Simulation first = Simulation::create(SMALL);
    const Simulation second = Simulation::create(SMALL);
    EXPECT_EQ(first.world, second.world);
    EXPECT_EQ(first.content, second.content); // one base content, shared
    EXPECT_TRUE(first.pending.empty());
    EXPECT_EQ(first.world.date, date::GameDate::create(1936, 1, 1, 0));

    // The map depends on the parameters alone, whatever the rules.
    auto content = std::make_shared<content::Content>(*content::Content::base());
    content->rules.training_hours = 1;
    content->rules.divisions_per_army = 3;
    const Simulation other = Simulation::with_content(SMALL, std::move(content));
    EXPECT_EQ(other.geo.province_map, first.geo.province_map);
    EXPECT_EQ(other.world.provinces, first.world.provinces);
}

TEST(NewGame, GivesNoLineMoreThanTheFactoriesLeft) {
    // Shares of 100 % each: the first line takes every factory, and the others find none left.
    auto content = std::make_shared<content::Content>(*content::Content::base());
    for (content::EquipmentDef& equipment : content->equipment) {
        equipment.start_share = 100;
    }
    const Simulation game = Simulation::with_content(SMALL, std::move(content));
    for (const world::Country& country : game.world.countries) {
        const auto held = economy::held_states(game.geo, game.world, country.id);
        const u32 factories = economy::industry(*game.content, game.world, held).military;
        const auto& lines = country.economy.lines;
        EXPECT_EQ(lines[content::EquipmentId{0}].factories, factories);
        EXPECT_EQ(country.economy.assigned_factories(), factories) << country.id.value;
    }
}

} // namespace
} // namespace sim::sim
