/*
 * Checks a country's economic day: its construction queue, factories, production lines, stockpile
 * and income. The tests write factories, queues and stocks straight into a sketched world, run one
 * or two days and compare what is left with figures worked out by hand. A day takes the consumer
 * goods off the civilian factories and gives the rest to the queue from its front; it trims the
 * production lines to the military factories there are and feeds them in order. Whether a state
 * counts for a country goes by the owner and the controller of its seat province.
 */
#include "rules/economy.hpp"
#include "rules/economy_daily.hpp"
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace sim::economy {
namespace {

using content::ConstructionId;
using content::EquipmentId;
using content::ResourceAmounts;
using testing::ElementsAre;

constexpr CountryId ME{0};
constexpr CountryId ENEMY{1};

// States of the sketch below, with their seats.
constexpr StateId CAPITAL_STATE{0}; ///< two provinces, seat 0
constexpr StateId SMALL_STATE{1};   ///< one province, seat 2
constexpr StateId WIDE_STATE{2};    ///< three provinces, seat 4
constexpr StateId ENEMY_STATE{3};
constexpr ProvinceId CAPITAL_SEAT{0};
constexpr ProvinceId SMALL_SEAT{2};
constexpr ProvinceId WIDE_SEAT{4};
constexpr ProvinceId WIDE_PROVINCE{5};

// The base content's kinds.
constexpr ConstructionId CIVILIAN_FACTORY{0};
// The ids are positions in the content's tables, so they must follow the order of the base
// content.
constexpr ConstructionId MILITARY_FACTORY{1};
constexpr ConstructionId INFRASTRUCTURE{2};
constexpr EquipmentId RIFLES{0};
constexpr EquipmentId ARTILLERY{1};
constexpr EquipmentId TRUCKS{2};
constexpr EquipmentId TANKS{3};
constexpr content::ResourceId STEEL{0};
constexpr content::ResourceId COAL{2};

class EconomyDay : public testing::Test {
protected:
    // Advances the world in place by one day and returns the projects finished in it, in the order
    // of the queue.
    std::vector<Completed> run_day() { return daily(game.geo, *game.content, game.world); }

    world::Country& me() { return game.world.countries[ME]; }
    economy::Economy& economy() { return me().economy; }
    StateData& state(StateId id) { return game.world.states[id]; }
    Verdict can_build(StateId where, ConstructionId kind, CountryId who = ME) const {
        return check_construction(game.geo, *game.content, game.world, who, where, kind);
    }
    // Goes around check_construction, so a test can preset the progress and queue what the check
    // would refuse.
    void queue(StateId where, ConstructionId kind, u64 progress = 0) {
        economy().construction.push_back({kind, where, progress});
    }

    // A letter on the map is a state, and each string in countries lists the states of one
    // country. Provinces are numbered row by row, but states by letter: d appears on the map
    // before c and is still state 3.
    sim::Simulation game = sketch::build({.map = {"aabd", "cccd"}, .countries = {"abc", "d"}});
};

TEST(SetLineFactories, AddedFactoriesDiluteTheEfficiencyAndAnEmptyLineStartsOver) {
    const auto& content = *content::Content::base();
    economy::Economy economy = economy::Economy::create(content);
    ProductionLine& line = economy.lines[RIFLES];
    // For 20 factories, the 10 at 800 are averaged with 10 new ones at 300: (8000 + 3000) / 20 =
    // 550. Fewer factories, or the same number, leave the efficiency alone, and 0 puts it back to
    // 300. The progress toward the next unit stays throughout.
    line = {.factories = 10, .efficiency = 800, .progress = 1234};

    // factories wanted, efficiency then
    for (const auto& [factories, efficiency] :
         std::vector<std::pair<u32, u32>>{{20, 550}, {5, 550}, {5, 550}, {0, 300}, {7, 300}}) {
        economy.set_line_factories(RIFLES, factories, 300);
        EXPECT_EQ(line.factories, factories);
        EXPECT_EQ(line.efficiency, efficiency) << factories;
    }
    EXPECT_EQ(line.progress, 1234U);
}

TEST_F(EconomyDay, ConsumerGoodsTakeTheirShareRoundedUp) {
    // The share is 300 permille, and a part of a factory takes a whole one: 4 factories give 1.2,
    // so 2, and 29 give 8.7, so 9.
    for (const auto& [civilian, consumer_goods] :
         std::vector<std::pair<u32, u32>>{{0, 0}, {1, 1}, {4, 2}, {10, 3}, {29, 9}}) {
        state(CAPITAL_STATE).civilian_factories = civilian;
        const Industry total =
            industry(*game.content, game.world, std::vector{CAPITAL_STATE, SMALL_STATE});
        EXPECT_EQ(total.civilian, civilian);
        EXPECT_EQ(total.consumer_goods, consumer_goods) << civilian;
    }
}

TEST_F(EconomyDay, HeldAndOwnedStatesGoByTheSeat) {
    // Occupying changes the controller and not the owner. A held state needs both at its seat, so
    // WIDE_STATE leaves ME's held states without entering ENEMY's.
    sketch::occupy(game, WIDE_SEAT, ENEMY);
    sketch::occupy(game, ProvinceId{1}, ENEMY); // not a seat: the state stays held
    EXPECT_THAT(held_states(game.geo, game.world, ME), ElementsAre(CAPITAL_STATE, SMALL_STATE));
    EXPECT_THAT(owned_states(game.geo, game.world, ME),
                ElementsAre(CAPITAL_STATE, SMALL_STATE, WIDE_STATE));
    EXPECT_THAT(held_states(game.geo, game.world, ENEMY), ElementsAre(ENEMY_STATE));
}

TEST_F(EconomyDay, ConstructionNeedsAnOwnedHeldStateWithRoom) {
    EXPECT_TRUE(can_build(CAPITAL_STATE, MILITARY_FACTORY));
    sketch::occupy(game, WIDE_SEAT, ENEMY);
    EXPECT_EQ(can_build(WIDE_STATE, CIVILIAN_FACTORY).error(), "state is occupied");
    // ENEMY controls the seat without owning it, which gets a different error from owning it
    // without control.
    EXPECT_EQ(can_build(WIDE_STATE, CIVILIAN_FACTORY, ENEMY).error(),
              "state is not owned by this country");

    // Three provinces and infrastructure 2 make seven slots, and queued factories take theirs.
    game.world.provinces[WIDE_SEAT].controller = ME;
    state(WIDE_STATE) = {.infrastructure = 2, .civilian_factories = 4, .military_factories = 2};
    EXPECT_EQ(factory_slots(game.geo.states[WIDE_STATE], state(WIDE_STATE)), 7U);
    EXPECT_TRUE(can_build(WIDE_STATE, MILITARY_FACTORY));
    // The 4 + 2 factories leave one of the seven slots free, and this project takes it although
    // nothing is built yet.
    queue(WIDE_STATE, CIVILIAN_FACTORY);
    EXPECT_EQ(can_build(WIDE_STATE, MILITARY_FACTORY).error(), "no free factory slots");
    EXPECT_EQ(can_build(WIDE_STATE, CIVILIAN_FACTORY).error(), "no free factory slots");

    // Roads have a room of their own.
    state(WIDE_STATE).infrastructure = 4;
    EXPECT_TRUE(can_build(WIDE_STATE, INFRASTRUCTURE));
    // Level 4 and one queued project together count as 5, the maximum.
    queue(WIDE_STATE, INFRASTRUCTURE);
    EXPECT_EQ(can_build(WIDE_STATE, INFRASTRUCTURE).error(), "infrastructure already at maximum");
    EXPECT_TRUE(can_build(SMALL_STATE, INFRASTRUCTURE)); // another state's queue is its own
}

TEST_F(EconomyDay, TheFrontOfTheQueueGetsTheFreeFactoriesFirst) {
    state(CAPITAL_STATE).civilian_factories = 29; // 9 of them make consumer goods
    queue(SMALL_STATE, CIVILIAN_FACTORY);
    queue(CAPITAL_STATE, MILITARY_FACTORY);
    queue(WIDE_STATE, INFRASTRUCTURE);

    EXPECT_TRUE(run_day().empty());
    const auto& projects = economy().construction;
    // 29 − 9 leaves 20 free factories, each worth 5000 points a day. A project takes at most 15 of
    // them, so the first gets 15 × 5000, the second 5 × 5000 and the third nothing.
    EXPECT_EQ(projects[0].progress, 75'000U); // 15 factories
    EXPECT_EQ(projects[1].progress, 25'000U); // the 5 that are left
    EXPECT_EQ(projects[2].progress, 0U);
}

TEST_F(EconomyDay, FinishedProjectsLeaveTheQueueInOrderAndWorkFromTomorrow) {
    state(CAPITAL_STATE).civilian_factories = 20; // 14 free
    state(CAPITAL_STATE).military_factories = 1;
    // The line has two factories while the country has one, so the first day cuts it to one.
    economy().lines[TANKS].factories = 2;
    const u64 civilian_cost = game.content->constructions[CIVILIAN_FACTORY].cost;
    const u64 military_cost = game.content->constructions[MILITARY_FACTORY].cost;
    queue(SMALL_STATE, CIVILIAN_FACTORY, civilian_cost - u64{14} * 5000); // exactly enough
    queue(CAPITAL_STATE, MILITARY_FACTORY, military_cost - 1);            // gets nothing today
    // Already paid for in full, so it finishes even though the first project has used up the 14
    // free factories.
    queue(WIDE_STATE, CIVILIAN_FACTORY, civilian_cost);
    queue(SMALL_STATE, INFRASTRUCTURE);

    EXPECT_THAT(run_day(), ElementsAre(Completed{ME, SMALL_STATE, CIVILIAN_FACTORY},
                                       Completed{ME, WIDE_STATE, CIVILIAN_FACTORY}));
    EXPECT_THAT(economy().construction,
                ElementsAre(ConstructionProject{MILITARY_FACTORY, CAPITAL_STATE, military_cost - 1},
                            ConstructionProject{INFRASTRUCTURE, SMALL_STATE, 0}));
    EXPECT_EQ(state(SMALL_STATE).civilian_factories, 1U);
    EXPECT_EQ(state(WIDE_STATE).civilian_factories, 1U);

    // The two new factories work on the second day, which finishes the military factory (the
    // points beyond its cost are lost); that one does not save the line it would have served.
    EXPECT_THAT(run_day(), ElementsAre(Completed{ME, CAPITAL_STATE, MILITARY_FACTORY}));
    EXPECT_EQ(state(CAPITAL_STATE).military_factories, 2U);
    // A line that was cut does not grow back by itself when the country gains a factory.
    EXPECT_EQ(economy().lines[TANKS].factories, 1U);
}

TEST_F(EconomyDay, InfrastructureStopsAtItsMaximum) {
    state(CAPITAL_STATE).civilian_factories = 100;
    state(SMALL_STATE).infrastructure = 5;
    // The check would refuse this project, since the state is at level 5. The day still reports it
    // as finished, but the level does not rise.
    queue(SMALL_STATE, INFRASTRUCTURE, game.content->constructions[INFRASTRUCTURE].cost);
    EXPECT_EQ(run_day().size(), 1U);
    EXPECT_EQ(state(SMALL_STATE).infrastructure, 5U);
}

TEST_F(EconomyDay, ProjectsInLostStatesAreDroppedForGood) {
    state(CAPITAL_STATE).civilian_factories = 10;
    // If this project were kept at the front, it would take the free factories. The first day
    // removes it from the queue, so winning the seat back does not restore it.
    queue(WIDE_STATE, CIVILIAN_FACTORY, 1000);
    queue(SMALL_STATE, CIVILIAN_FACTORY, 1000);
    sketch::occupy(game, WIDE_SEAT, ENEMY);
    sketch::occupy(game, WIDE_PROVINCE, ENEMY);
    run_day();
    sketch::occupy(game, WIDE_SEAT, ME);
    run_day();
    // 10 − 3 leaves 7 free factories, or 35,000 points a day: 1000 + 2 × 35,000 = 71,000.
    EXPECT_THAT(economy().construction,
                ElementsAre(ConstructionProject{CIVILIAN_FACTORY, SMALL_STATE, 71'000}));
}

TEST_F(EconomyDay, LinesBeyondTheFactoriesLoseTheirLastOnesFirst) {
    // The first two lines use 5 + 4 = 9 factories, as many as there are, so the later two lose all
    // of theirs.
    state(CAPITAL_STATE).military_factories = 9;
    const std::vector<ProductionLine> before{{.factories = 5, .efficiency = 900},
                                             {.factories = 4, .efficiency = 800},
                                             {.factories = 2, .efficiency = 700},
                                             {.factories = 1, .efficiency = 600}};
    // The copy overwrites entries that already exist, so lines must hold at least four.
    std::ranges::copy(before, economy().lines.begin());
    // Enough of both inputs for the first two lines, so that only the number of factories limits
    // them.
    economy().stockpile = {1000, 0, 1000, 0};
    run_day();
    // Unlike set_line_factories with 0, the daily cut leaves an emptied line its efficiency, here
    // 700 and 600. A working line gains a fiftieth of what it lacks to 1000: 100 / 50 = 2 and 200
    // / 50 = 4.
    std::vector<std::tuple<u32, u32>> after;
    for (const ProductionLine& line : economy().lines) {
        after.emplace_back(line.factories, line.efficiency);
    }
    // Efficiency is kept, and then rises with the day's work where there was any.
    EXPECT_THAT(after, ElementsAre(std::tuple(5, 902), std::tuple(4, 804), std::tuple(0, 700),
                                   std::tuple(0, 600)));
}

TEST_F(EconomyDay, ALineMakesWholeUnitsAndLearns) {
    state(CAPITAL_STATE).military_factories = 10;
    economy().set_line_factories(ARTILLERY, 10, 300);
    // Each artillery factory uses 2 steel and 1 coal a day. Ten of them need 20 and 10, so 5 steel
    // are left over and the coal is just enough.
    economy().stockpile[STEEL] = 25;
    economy().stockpile[COAL] = 10;

    run_day();
    const ProductionLine& line = economy().lines[ARTILLERY];
    // 10 factories at 300 make 13500 points: 3 guns at 3500, and 3000 toward the next.
    EXPECT_EQ(line.last_output, 3U);
    EXPECT_EQ(line.progress, 3000U);
    EXPECT_EQ(line.supply, 1000U);
    // The gain of 700 / 50 = 14 comes after the day's output is worked out. At 314 the line would
    // have made 14,130 points, enough for a fourth gun.
    EXPECT_EQ(line.efficiency, 314U);
    EXPECT_EQ(economy().equipment[ARTILLERY], 3U);
    EXPECT_THAT(economy().stockpile, ElementsAre(5, 0, 0, 0));
    EXPECT_THAT(economy().demand, ElementsAre(20, 0, 10, 0));
}

TEST_F(EconomyDay, AShortLineTakesTheSameShareOfEachInputAndEarlierLinesComeFirst) {
    state(CAPITAL_STATE).military_factories = 200;
    economy().set_line_factories(RIFLES, 50, 300);
    economy().set_line_factories(ARTILLERY, 50, 300);
    economy().set_line_factories(TANKS, 1, 300);
    economy().stockpile[STEEL] = 90; // the rifles take 50, the guns 40 of their 100
    economy().stockpile[COAL] = 1000;

    run_day();
    const auto& lines = economy().lines;
    EXPECT_EQ(lines[RIFLES].supply, 1000U);
    // The scarcest input sets the share for the others: 40 of 100 steel is 400 permille, so the
    // line takes only 20 of the 50 coal it wants, though there is plenty.
    EXPECT_EQ(lines[ARTILLERY].supply, 400U);
    EXPECT_EQ(lines[TANKS].supply, 0U); // no oil
    // A line without factories needs nothing, and that counts as fully supplied.
    EXPECT_EQ(lines[TRUCKS].supply, 1000U);
    // 400 permille of 50 × 4500 × 300 / 1000 points: 27000, 7 guns and 2500 over.
    EXPECT_EQ(lines[ARTILLERY].last_output, 7U);
    EXPECT_EQ(lines[ARTILLERY].progress, 2500U);
    EXPECT_EQ(lines[ARTILLERY].efficiency, 314U); // a short line still learns
    EXPECT_EQ(lines[TANKS].efficiency, 300U);     // an idle one does not
    EXPECT_EQ(lines[TANKS].last_output, 0U);
    EXPECT_THAT(economy().stockpile, ElementsAre(0, 0, 1000 - 20, 0));
}

TEST_F(EconomyDay, TheSeatYieldsTheWholeStateIncome) {
    state(WIDE_STATE).deposits = {10, 20, 0, 1000};
    // Each deposit yields its amount × 600 / 1000, so 10 gives 6 and 1000 gives 600.
    state(WIDE_STATE).infrastructure = 1; // 600 permille
    EXPECT_THAT(state_income(state(WIDE_STATE)), ElementsAre(6, 12, 0, 600));

    // This province is not the seat, so losing it takes nothing off the income.
    sketch::occupy(game, WIDE_PROVINCE, ENEMY);
    run_day();
    EXPECT_THAT(economy().income, ElementsAre(6, 12, 0, 600));
    EXPECT_THAT(economy().stockpile, ElementsAre(6, 12, 0, 600));

    sketch::occupy(game, WIDE_SEAT, ENEMY);
    run_day();
    EXPECT_THAT(economy().income, ElementsAre(0, 0, 0, 0));
    // ENEMY controls the seat but does not own the state, so the income goes to neither country.
    EXPECT_THAT(game.world.countries[ENEMY].economy.income, ElementsAre(0, 0, 0, 0));
}

TEST_F(EconomyDay, ACountryWithoutStatesLosesItsQueueAndFactories) {
    queue(SMALL_STATE, CIVILIAN_FACTORY, 500);
    economy().lines[RIFLES] = {.factories = 3, .efficiency = 700, .progress = 400};
    // With all three seats gone ME holds no state. The day must still handle the country, or its
    // queue and its line would stay as they were.
    for (const ProvinceId seat : {CAPITAL_SEAT, SMALL_SEAT, WIDE_SEAT}) {
        sketch::occupy(game, seat, ENEMY);
    }
    run_day();
    EXPECT_TRUE(economy().construction.empty());
    // Only the factories go; the efficiency and the half-made unit are kept.
    EXPECT_EQ(economy().lines[RIFLES],
              (ProductionLine{.factories = 0, .efficiency = 700, .progress = 400}));
}

TEST(FreeFactories, NeverFallBelowNothing) {
    sim::Simulation game = sketch::build({.map = {"a"}, .countries = {"a"}},
                                         sketch::base_with([](content::Content& content) {
                                             // Consumer goods now ask for twice the civilian
                                             // factories there are.
                                             content.rules.consumer_goods_permille = 2000;
                                         }));
    game.world.states[StateId{0}].civilian_factories = 10;
    game.world.countries[ME].economy.construction.push_back({CIVILIAN_FACTORY, StateId{0}, 0});
    daily(game.geo, *game.content, game.world);
    // 10 − 20 has to count as 0 free factories. As an unsigned difference it would wrap around to
    // a huge number, and the project would make progress.
    EXPECT_EQ(game.world.countries[ME].economy.construction.front().progress, 0U);
}

} // namespace
} // namespace sim::economy
