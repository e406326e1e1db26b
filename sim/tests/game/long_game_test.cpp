/*
 * Plays generated worlds for years without submitting an order, and checks that each world stays
 * coherent and that its wars end in capitulation. LongGames ticks a game hour by hour, counts the
 * wars and capitulations in the reports and hands the game to expect_sound at intervals; a fatal
 * failure there ends the play. HourlySpace runs up to three games in step, which must agree on
 * their checksums whatever their hourly_space held before.
 */
#include "content/content.hpp"
#include "game/consistency.hpp"
#include "game/simulation.hpp"
#include "geography_checks.hpp"
#include "reference_maps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace sim::sim {
namespace {

// Equal ids fail as well as falling ones, and once the ids ascend only the last has to be compared
// with `next`. Ids 0, 2, 5 pass when 6 is next but not when 5 is; 0, 2, 2 fails; an empty list
// passes.
bool ascends_below(const auto& records, u32 next) {
    return std::ranges::adjacent_find(records, std::greater_equal{},
                                      [](const auto& record) { return record.id; }) ==
               records.end() &&
           (records.empty() || records.back().id.value < next);
}

/// What the rules keep true of every world, and the one thing they promise of the dead.
void expect_sound(const Simulation& game) {
    const world::WorldState& world = game.world;
    // The sizes come first and are fatal, because the loops below look up provinces by id. An
    // ASSERT leaves only this function, so a caller has to ask HasFatalFailure itself.
    ASSERT_EQ(world.provinces.size(), game.geo.provinces.size());
    ASSERT_EQ(world.supply.size(), game.geo.provinces.size());
    ASSERT_EQ(world.states.size(), game.geo.states.size());
    EXPECT_EQ(save::find_inconsistency(game.geo, *game.content, world), std::nullopt);

    for (const world::Country& country : world.countries) {
        ASSERT_EQ(world.countries[country.id].id, country.id);
    }
    EXPECT_TRUE(ascends_below(world.divisions, world.next_division));
    EXPECT_TRUE(ascends_below(world.armies, world.next_army));
    EXPECT_TRUE(ascends_below(world.commanders, world.next_commander));

    for (const military::Division& division : world.divisions) {
        EXPECT_TRUE(world.countries[division.owner].alive) << "division " << division.id.value;
        EXPECT_TRUE(!division.army || world.army(*division.army)) << division.id.value;
        EXPECT_TRUE(!division.movement || !division.movement->path.empty());
        EXPECT_TRUE(game.geo.provinces[division.location].is_land());
    }
    for (const command::Army& army : world.armies) {
        EXPECT_TRUE(world.countries[army.owner].alive) << "army " << army.id.value;
        // The link has to hold from both ends. This loop alone would miss a commander 2 who names
        // army 4 while army 4 names commander 1; the loop over the commanders finds him.
        if (army.commander) {
            const command::Commander* leader = world.commander(*army.commander);
            ASSERT_NE(leader, nullptr) << "army " << army.id.value;
            EXPECT_EQ(leader->army, army.id);
            EXPECT_EQ(leader->owner, army.owner);
        }
    }
    for (const command::Commander& commander : world.commanders) {
        EXPECT_TRUE(world.countries[commander.owner].alive) << "commander " << commander.id.value;
        if (commander.army) {
            const command::Army* led = world.army(*commander.army);
            ASSERT_NE(led, nullptr) << "commander " << commander.id.value;
            EXPECT_EQ(led->commander, commander.id);
        }
    }

    // Each pair is stored with the lower id first, so a war of 5 against 3 collides with one of 3
    // against 5 and the insertion reports false.
    std::set<std::pair<CountryId, CountryId>> pairs;
    for (const war::War& war : world.wars) {
        EXPECT_NE(war.attacker, war.defender);
        EXPECT_TRUE(pairs.insert(std::minmax(war.attacker, war.defender)).second);
        EXPECT_TRUE(world.countries[war.attacker].alive && world.countries[war.defender].alive);
    }

    for (const geo::ProvinceGeo& province : game.geo.provinces) {
        const world::ProvinceState& state = world.provinces[province.id];
        // Either may be empty, and at sea both must be.
        for (const std::optional<CountryId>& holder : {state.owner, state.controller}) {
            if (holder) {
                EXPECT_TRUE(province.is_land());
                EXPECT_TRUE(world.countries[*holder].alive)
                    << "province " << province.id.value << " of " << holder->value;
            }
        }
    }
    for (const world::Country& country : world.countries) {
        EXPECT_EQ(country.alive, !world.owned_by(country.id).empty()) << country.id.value;
    }
}

// Checks fall on the multiples of `days_between_checks`, which must not be 0: 1825 days at 30 give
// 60 checks, the last on day 1800.
struct LongGame {
    std::string name;
    mapgen::MapGenParams params;
    u32 days;
    u32 days_between_checks;
};

class LongGames : public testing::TestWithParam<LongGame> {};

TEST_P(LongGames, KeepTheWorldSound) {
    const LongGame& long_game = GetParam();
    Simulation game = Simulation::create(long_game.params);
    mapgen::expect_sound_geography(game.geo);
    expect_sound(game);
    u32 wars = 0;
    u32 capitulations = 0;
    // Without the second condition, a world that had failed an ASSERT would be played and checked
    // to the last day.
    for (u32 day = 1; day <= long_game.days && !HasFatalFailure(); ++day) {
        for (int hour = 0; hour < 24; ++hour) {
            const TickReport report = game.tick();
            for (const war::Event& event : report.events) {
                wars += std::holds_alternative<war::WarDeclared>(event) ? 1U : 0U;
                capitulations += std::holds_alternative<war::Capitulated>(event) ? 1U : 0U;
            }
        }
        if (day % long_game.days_between_checks == 0) {
            SCOPED_TRACE(day);
            expect_sound(game);
        }
    }
    // The world played itself: wars were fought to their end.
    EXPECT_GT(wars, 0U);
    EXPECT_GT(capitulations, 0U);
}

using reference_maps::small;

INSTANTIATE_TEST_SUITE_P(ComputerOnly, LongGames,
                         testing::Values(LongGame{"small_seed_8", small(8), 3650, 1},
                                         LongGame{"small_seed_17", small(17), 3650, 1},
                                         LongGame{"seed_7", {.seed = 7}, 1825, 30},
                                         LongGame{"seed_1937", {.seed = 1937}, 1095, 30}),
                         [](const testing::TestParamInfo<LongGame>& long_game) {
                             // GoogleTest makes this part of the test's name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return long_game.param.name;
                         });

/// The space that the hours reuse holds nothing of the game: a game that plays every hour in new
/// space, and a copy taken halfway, which starts with none, play on to the same bits as the game.
/// The default map has battles and retreats, and its commanders, quick to learn, rise often.
TEST(HourlySpace, IsNoPartOfTheGame) {
    auto quick_learners = std::make_shared<content::Content>(*content::Content::base());
    // Changed in a copy of its own, so the base content that other games use keeps its value.
    quick_learners->rules.commander_experience_per_level = 3;
    const std::array games = {
        std::pair(Simulation::create(small(8)), 1825U),
        std::pair(Simulation::with_content({.seed = 7}, quick_learners), 240U),
    };
    u32 promotions = 0;
    for (const auto& [start, days] : games) {
        const u64 seed = start.geo.params.seed;
        Simulation game = start;
        Simulation afresh = start;
        std::optional<Simulation> copy;
        u32 battles = 0;
        for (u32 day = 1; day <= days; ++day) {
            for (int hour = 0; hour < 24; ++hour) {
                for (const war::Event& event : game.tick().events) {
                    promotions += std::holds_alternative<war::CommanderImproved>(event) ? 1U : 0U;
                }
                // Emptied before the tick, so no hour of this game finds anything left by the one
                // before.
                afresh.hourly_space = {};
                afresh.tick();
                if (copy) {
                    copy->tick();
                }
                // A battle counts once for each hour it lasts; only a sum of 0 matters.
                battles += static_cast<u32>(game.world.battles.size());
            }
            ASSERT_EQ(afresh.checksum(), game.checksum()) << "seed " << seed << " day " << day;
            // Integer division: the copies are taken after day 912 of 1825 and day 120 of 240, and
            // first tick on the next day.
            if (day == days / 2) {
                copy = game;
            }
        }
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->checksum(), game.checksum()) << "seed " << seed;
        EXPECT_GT(battles, 0U) << "seed " << seed;
    }
    EXPECT_GT(promotions, 0U);
}

} // namespace
} // namespace sim::sim
