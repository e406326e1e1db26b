/*
 * Tests supply from the province to the division: the levels that spread from hubs along the
 * roads, the memo that saves searching for them again, and what divisions draw from them. Apart
 * from the attenuation and memo tests, these tests alter a small sketched world by hand and run
 * the daily logistics rules directly. Levels and supply are in thousandths, 1000 being full. The
 * memo is held against a fresh search, since a level wrongly carried over would look plausible by
 * itself.
 */
#include "reference_maps.hpp"
#include "rules/economy.hpp"
#include "rules/logistics.hpp"
#include "rules/supply_network.hpp"
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sim::logistics {
namespace {

using testing::ElementsAre;

constexpr CountryId ME{0};
constexpr CountryId ENEMY{1};
constexpr content::ResourceId OIL{1};

// Calls the logistics rules without a tick, so that a test sees their effect alone. The game's own
// memo is passed, and so carries over from one call to the next within a test.
std::vector<war::Event> run_day(sim::Simulation& game) {
    return daily(game.geo, *game.content, game.world, game.supply_memo);
}

/// The levels that a memo finds when it is told the states held, as the day does.
const IdList<ProvinceId, u16>& levels_told_held(SupplyMemo& memo, const sim::Simulation& game) {
    return memo.levels(game.geo, *game.content, game.world,
                       economy::held_states_by_country(game.geo, game.world));
}

// Reads what the last run_day wrote into the world; before the first, that is the full supply a
// sketch starts with.
std::vector<u16> levels(const sim::Simulation& game) {
    return {game.world.supply.begin(), game.world.supply.end()};
}

TEST(Attenuation, IsFullWithinTheRangeAndFadesOverTheFalloff) {
    content::Rules rules = content::Content::base()->rules; // range 200000, falloff 150000
    // The part lost is rounded down: at 200149 it is 149 * 1000 / 150000 = 0.99, so nothing, and
    // at 349999 it is 999.99, so 1 is left. The largest cost must give 0 rather than overflow.
    for (const auto& [cost, level] : std::vector<std::pair<u64, u64>>{{0, 1000},
                                                                      {200'000, 1000},
                                                                      {200'149, 1000},
                                                                      {275'000, 500},
                                                                      {349'999, 1},
                                                                      {350'000, 0},
                                                                      {UINT64_MAX, 0}}) {
        EXPECT_EQ(attenuation(rules, cost), level) << cost;
    }
    // With no falloff there is nothing to divide by: the level drops from full to none just past
    // the range.
    rules.supply_falloff = 0;
    EXPECT_EQ(attenuation(rules, 200'000), 1000U);
    EXPECT_EQ(attenuation(rules, 200'001), 0U);
}

TEST(SupplyLevels, FollowTheCheapestRouteFromTheNearestHub) {
    // The range covers one step of 10000, and the level reaches zero at 30000. Province 2 is 20000
    // from either hub, half way through the falloff. Province 3 is 30000 from the capital but one
    // step from the hub in province 4.
    sim::Simulation game = sketch::build({.map = {"aaaab"}, .countries = {"ab"}},
                                         sketch::base_with([](content::Content& content) {
                                             content.rules.supply_range = sketch::PLAINS_STEP;
                                             content.rules.supply_falloff = 2 * sketch::PLAINS_STEP;
                                         }));
    run_day(game);
    // From the capital, one step is within the range; the state of the last province is a hub.
    EXPECT_THAT(levels(game), ElementsAre(1000, 1000, 500, 1000, 1000));

    sketch::occupy(game, ProvinceId{4}, ENEMY); // no hub there any more
    run_day(game);
    EXPECT_THAT(levels(game), ElementsAre(1000, 1000, 500, 0, 0));
}

TEST(SupplyLevels, ComeOnlyFromHubsConnectedToTheRoot) {
    // Country 0 owns provinces 0, 2 and 4, but province 1 is its neighbour's and province 3 is
    // sea, so the capital cannot reach the other two.
    sim::Simulation game = sketch::build({.map = {"abc~d"}, .countries = {"acd", "b"}});
    run_day(game);
    EXPECT_THAT(levels(game), ElementsAre(1000, 1000, 0, 0, 0));

    // Without its capital, a country starts from its best-built hub.
    sketch::occupy(game, ProvinceId{0}, ENEMY);
    // 5 against 3 makes state 3 the start instead of state 2, so province 4 is supplied and
    // province 2 is not. Province 0 now draws on the hub next to it, in province 1.
    game.world.states[StateId{3}].infrastructure = 5;
    run_day(game);
    EXPECT_THAT(levels(game), ElementsAre(1000, 1000, 0, 0, 1000));
}

TEST(SupplyLevels, NeedAHubInTheRegion) {
    // The capital's seat belongs to another country: no hub, and no supply even there.
    sim::Simulation game = sketch::build({.map = {"ab"}, .countries = {"a", "b"}});
    // Only the owner changes: control alone does not make the seat a hub.
    game.world.provinces[ProvinceId{0}].owner = ENEMY;
    run_day(game);
    EXPECT_THAT(levels(game), ElementsAre(0, 1000));
}

// The memo carries levels over only for countries where nothing they depend on changed: after
// each change, it must find what a search from nothing finds.
TEST(SupplyMemo, NoticesEveryChangeThatMovesALevel) {
    // Without its capital, the country starts from the better of two hubs that the enemy's land
    // between them keeps apart; the last row is the enemy's.
    const sketch::Sketch sketch{.map = {"bac", "ddd"}, .countries = {"abc", "d"}};
    const std::vector<std::pair<std::string, std::function<void(sim::Simulation&)>>> changes{
        {"occupation", [](sim::Simulation& game) { sketch::occupy(game, ProvinceId{0}, ENEMY); }},
        {"infrastructure that leaves the roads as they were",
         [](sim::Simulation& game) { game.world.states[StateId{2}].infrastructure = 13; }},
        {"land that nobody controls any more",
         [](sim::Simulation& game) { game.world.provinces[ProvinceId{0}].controller.reset(); }},
        {"a seat that changes owner only",
         [](sim::Simulation& game) { game.world.provinces[ProvinceId{0}].owner = ENEMY; }},
        {"a new capital",
         [](sim::Simulation& game) { game.world.countries[ME].capital = ProvinceId{2}; }},
        {"death", [](sim::Simulation& game) { game.world.countries[ME].alive = false; }},
        {"terrain",
         [](sim::Simulation& game) {
             // Province 4 lies on the enemy's only way from its seat in province 3 to provinces 1
             // and 5.
             game.geo.provinces[ProvinceId{4}].terrain = geo::Terrain::Mountains;
         }},
        {"content", [](sim::Simulation& game) {
             // Starts again from the base content, so the falloff set below goes back to its base
             // value too.
             game.content = sketch::base_with([](content::Content& content) {
                 content.terrain[geo::Terrain::Plains].movement = 30;
                 content.rules.supply_range = sketch::PLAINS_STEP;
             });
         }}};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        sim::Simulation game = sketch::build(sketch);
        sketch::occupy(game, ProvinceId{1}, ENEMY);
        // With equal infrastructure, state 1 wins the tie. Raising state 2 to 13, or moving the
        // capital to province 2, therefore moves the start and with it the levels.
        for (const StateId state : {StateId{1}, StateId{2}}) {
            game.world.states[state].infrastructure = 12;
        }
        game.content = sketch::base_with([](content::Content& content) {
            // Without a range, the first step already lowers the level: 10000 of a falloff of
            // 100000 takes it from 1000 to 900. Small changes in cost thus show, which the base
            // range of 200000 would hide on so small a map.
            content.rules.supply_range = 0;
            content.rules.supply_falloff = 10 * sketch::PLAINS_STEP;
        });
        // Both memos must live across the change, as a new one would have nothing to carry over.
        SupplyMemo memo;
        SupplyMemo told_held;
        // Kept as a copy, so that later calls on the memo cannot alter it.
        const IdList<ProvinceId, u16> before = memo.levels(game.geo, *game.content, game.world);
        EXPECT_EQ(levels_told_held(told_held, game), before);
        change(game);
        const IdList<ProvinceId, u16> after = supply_levels(game.geo, *game.content, game.world);
        // A change that moved no level would prove nothing about the memo.
        EXPECT_NE(after, before);
        EXPECT_EQ(memo.levels(game.geo, *game.content, game.world), after);
        EXPECT_EQ(levels_told_held(told_held, game), after);
    }
}

class SupplyMemoInLongGames : public testing::TestWithParam<std::pair<mapgen::MapGenParams, u32>> {
};

TEST_P(SupplyMemoInLongGames, FindsWhatAFreshSearchFindsEveryDay) {
    const auto& [params, days] = GetParam();
    sim::Simulation game = sim::Simulation::create(params);
    SupplyMemo memo;
    SupplyMemo told_held;
    u32 changed_days = 0;
    IdList<ProvinceId, u16> yesterday;
    // Ends at the first day that fails, instead of reporting the same fault for years.
    for (u32 day = 1; day <= days && !HasFailure(); ++day) {
        sketch::run_hours(game, 24);
        const IdList<ProvinceId, u16> fresh = supply_levels(game.geo, *game.content, game.world);
        EXPECT_EQ(memo.levels(game.geo, *game.content, game.world), fresh) << "day " << day;
        EXPECT_EQ(levels_told_held(told_held, game), fresh) << "day " << day;
        // The first day counts as changed, since yesterday is still empty, so a count above 2
        // takes at least two real changes.
        changed_days += fresh != yesterday ? 1U : 0U;
        yesterday = fresh;
    }
    // Wars moved the fronts.
    EXPECT_GT(changed_days, 2U);
}

INSTANTIATE_TEST_SUITE_P(AtWar, SupplyMemoInLongGames,
                         testing::Values(std::pair(reference_maps::small(8), 3650U),
                                         std::pair(reference_maps::small(17), 3650U),
                                         std::pair(mapgen::MapGenParams{}, 1095U),
                                         std::pair(mapgen::MapGenParams{.seed = 7}, 730U)));

class DivisionSupply : public testing::Test {
protected:
    military::Division& division(DivisionId id) { return sketch::division(game, id); }

    // State a (infrastructure 3) carries 45 units a day for each country.
    sim::Simulation game = sketch::build({.map = {"aab"}, .countries = {"a", "b"}});
};

TEST_F(DivisionSupply, DivisionsShareWhatTheRoadsCarry) {
    std::vector<DivisionId> mine(10); // of 8 units each
    for (DivisionId& id : mine) {
        id = sketch::raise(game, ME, ProvinceId{0});
    }
    // Neither a recruit nor the enemy's division in the same state takes a share.
    const DivisionId recruit = game.world.spawn_division(ME, sketch::INFANTRY, ProvinceId{0}, 5);
    division(recruit).supply = 123;
    sketch::declare_war(game, ENEMY, ME);
    sketch::occupy(game, ProvinceId{1}, ENEMY);
    const DivisionId theirs = sketch::raise(game, ENEMY, ProvinceId{1});
    // Takes a share of the roads although no supply reaches it: with the ten others it makes 11 *
    // 8 = 88 units to carry.
    const DivisionId stranded = sketch::raise(game, ME, ProvinceId{1});
    division(mine.back()).bonus.logistics = 1500;

    run_day(game);
    EXPECT_EQ(division(mine.front()).supply, 511U); // 45000 / 88
    // The share is rounded down before the bonus applies: 511 * 1500 / 1000 gives 766, while the
    // other order would give 767.
    EXPECT_EQ(division(mine.back()).supply, 766U);
    EXPECT_EQ(division(recruit).supply, 123U);
    EXPECT_EQ(division(recruit).strength, 1000U);
    EXPECT_EQ(division(theirs).supply, 1000U);
    EXPECT_EQ(division(stranded).supply, 0U); // in its own land, under enemy control
    EXPECT_EQ(division(stranded).strength, 990U);
}

TEST_F(DivisionSupply, FuelUsersGetWhatTheStockpileCovers) {
    const DivisionId motorized = sketch::raise(game, ME, ProvinceId{0}, sketch::MOTORIZED);
    const DivisionId infantry = sketch::raise(game, ME, ProvinceId{0});
    const DivisionId foreign = sketch::raise(game, ENEMY, ProvinceId{2}, sketch::MOTORIZED);
    // Half the day's need gives half supply and empties the stockpile. Infantry burns no fuel, and
    // the enemy uses its 4 of 100.
    game.world.countries[ME].economy.stockpile[OIL] = 2; // of 4 a day
    game.world.countries[ENEMY].economy.stockpile[OIL] = 100;

    run_day(game);
    EXPECT_EQ(division(motorized).supply, 500U);
    EXPECT_EQ(division(infantry).supply, 1000U);
    EXPECT_EQ(division(foreign).supply, 1000U);
    EXPECT_EQ(game.world.countries[ME].economy.stockpile[OIL], 0U);
    EXPECT_EQ(game.world.countries[ENEMY].economy.stockpile[OIL], 96U);
}

TEST(FuelUsers, AreLimitedOnlyByTheirProvinceWithoutAFuelResource) {
    sim::Simulation game =
        sketch::build({.map = {"a"}, .countries = {"a"}},
                      sketch::base_with([](content::Content& content) { content.fuel.reset(); }));
    const DivisionId motorized = sketch::raise(game, ME, ProvinceId{0}, sketch::MOTORIZED);
    // With no fuel resource there is no stockpile to fall short of, so the full level of the
    // province stands.
    run_day(game);
    EXPECT_EQ(sketch::division(game, motorized).supply, 1000U);
}

TEST_F(DivisionSupply, AttritionWearsDownThoseBelowTheThresholdAndRemovesTheLost) {
    // The logistics bonus sets each division's supply, from the full supply of its province.
    const DivisionId starving = sketch::raise(game, ME, ProvinceId{0});
    const DivisionId short_of_it = sketch::raise(game, ME, ProvinceId{0});
    const DivisionId enough = sketch::raise(game, ME, ProvinceId{0});
    // Raised last, to show that removing an earlier division does not keep the day from reaching
    // the rest.
    const DivisionId after = sketch::raise(game, ME, ProvinceId{0});
    // The four need 32 of the 45 units carried, so the bonus alone decides: supply 0 costs 10
    // strength, 280 costs 1 and 300 costs none.
    for (const auto& [id, logistics] : std::vector<std::pair<DivisionId, u32>>{
             {starving, 0}, {short_of_it, 280}, {enough, 300}, {after, 0}}) {
        division(id).bonus.logistics = logistics;
    }
    // Less than the 10 that a day without supply takes, so this division is destroyed.
    division(starving).strength = 5;

    EXPECT_THAT(
        run_day(game),
        ElementsAre(war::Event{war::DivisionDestroyed{ME, 1, "Infantry Division", ProvinceId{0}}}));
    EXPECT_FALSE(game.world.division(starving));
    EXPECT_EQ(division(short_of_it).strength, 999U);
    EXPECT_EQ(division(enough).strength, 1000U);
    EXPECT_EQ(division(after).strength, 990U);
}

TEST_F(DivisionSupply, ACountryWithoutRootStarves) {
    sketch::declare_war(game, ENEMY, ME);
    sketch::occupy(game, ProvinceId{0}, ENEMY); // its capital, and the seat of its only state
    const DivisionId cut_off = sketch::raise(game, ME, ProvinceId{1});
    run_day(game);
    // Province 1 is still the country's own, but with the only seat lost there is no hub to start
    // from.
    EXPECT_EQ(game.world.supply[ProvinceId{1}], 0U);
    EXPECT_EQ(division(cut_off).supply, 0U);
    EXPECT_EQ(division(cut_off).strength, 990U);
}

} // namespace
} // namespace sim::logistics
