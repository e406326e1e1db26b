#include "game/simulation.hpp"
#include "geography_checks.hpp"
#include "reference_maps.hpp"
#include "rules/economy.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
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

/// The small map and the new game of a seed as a script gives it, any signed 64-bit number.
struct KnownSeed {
    i64 seed;
    u64 province_map; ///< `province_map_hash`
    u64 checksum;
};

// All 64 bits of a seed make the map and the world, on every system. Through 32 bits, as
// `unsigned long` holds on Windows, 2^32 and the lowest seed would give the game of 0, 2^32 + 7
// that of 7, and -1 and the highest that of 2^32 - 1.
TEST(NewGame, OfEachSeedIsTheSameOnEverySystem) {
    constexpr std::array<KnownSeed, 8> KNOWN{{
        {0, 0x8f4cc3d1f14fc767, 0x05430954738ed004},
        {7, 0x09440e6b20ef5387, 0x4f8c727f0202c839},
        {4'294'967'295, 0x51bb766bfd674b40, 0x7ff32fde72a83874},
        {4'294'967'296, 0xe78923b60afd6887, 0xf5b095f0a7bcbb66},
        {4'294'967'303, 0xcd267d72795cece6, 0x34cb2ba01473ef70},
        {-1, 0x0011b6058f146934, 0xfc7ad1391b988c01},
        {std::numeric_limits<i64>::min(), 0xcd0e291737a7ff97, 0x4ec58fa675858206},
        {std::numeric_limits<i64>::max(), 0x81369a47e5ff00a3, 0x9ba32129fd3f08c8},
    }};
    for (const KnownSeed& known : KNOWN) {
        // As the engine's methods pass it on.
        const Simulation game =
            Simulation::create(reference_maps::small(static_cast<u64>(known.seed)));
        EXPECT_EQ(mapgen::province_map_hash(game.geo), known.province_map) << known.seed;
        EXPECT_EQ(game.checksum(), known.checksum) << known.seed;
    }
}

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
