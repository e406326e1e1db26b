/*
 * Tests what one tick does and in which order. Submitted orders come first, then the clock moves
 * by an hour, and the daily and monthly rules run if that hour begins a day or a month. Tests that
 * need those rules set the clock to the last hour of a day, then read the outcome from the report
 * and the world.
 */
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace sim::sim {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr CountryId ME{0};
constexpr CountryId ENEMY{1};

/// Sets the clock to the last hour of a day, so that the next tick begins a new one.
void just_before_midnight(Simulation& game, i32 year, u32 month, u32 day) {
    game.world.date = date::GameDate::create(year, month, day, 23);
}

std::vector<u64> populations(const Simulation& game) {
    std::vector<u64> result;
    for (const world::ProvinceState& province : game.world.provinces) {
        result.push_back(province.population);
    }
    return result;
}

class Tick : public testing::Test {
protected:
    // 0 1
    // 2 3
    Simulation game = sketch::build({.map = {"ab", "cc"}, .countries = {"ab", "c"}});
};

TEST_F(Tick, AnHourWithinTheDayRunsNoDailyRule) {
    // Enough people for a day's growth to show, if it ran.
    game.world.provinces[ProvinceId{0}].population = 50'000;
    game.world.countries[ME].military.manpower = 7;
    const TickReport report = game.tick();
    EXPECT_FALSE(report.new_day);
    EXPECT_FALSE(report.new_month);
    EXPECT_THAT(report.completed, IsEmpty());
    EXPECT_THAT(populations(game), ElementsAre(50'000, 100'000, 100'000, 100'000));
    EXPECT_EQ(game.world.countries[ME].military.manpower, 7U);
    EXPECT_EQ(game.world.date, date::GameDate::create(1936, 1, 1, 1));
}

TEST_F(Tick, ADayGrowsThePeopleAndRaisesManpowerFromTheirSum) {
    // Provinces 2 and 3 stand on either side of the first whole person of growth: a rate of 3 in
    // 100000 gives 0.99999 for 33333 and 1.00002 for 33334, rounded down to 0 and 1.
    for (const auto& [province, people] :
         std::vector<std::pair<u32, u64>>{{0, 20'000}, {1, 16'500}, {2, 33'333}, {3, 33'334}}) {
        game.world.provinces[ProvinceId{province}].population = people;
    }
    just_before_midnight(game, 1936, 1, 1);
    const TickReport report = game.tick();
    EXPECT_TRUE(report.new_day);
    EXPECT_FALSE(report.new_month);
    EXPECT_THAT(populations(game), ElementsAre(20'000, 16'500, 33'333, 33'335));
    // People are summed over the country before rounding: 36500 give one, and 66668, less than
    // twice as many, also give one.
    EXPECT_EQ(game.world.countries[ME].military.manpower, 1U);    // 36500 together
    EXPECT_EQ(game.world.countries[ENEMY].military.manpower, 1U); // 66668
}

TEST_F(Tick, TheNewYearBeginsAMonthAfterTheCapitulations) {
    sketch::declare_war(game, ENEMY, ME);
    sketch::occupy(game, ProvinceId{0}, ENEMY); // my capital, with most of my people
    // Leaves 1000 of 101000 people in the province still held, and the country capitulates within
    // the tick.
    game.world.provinces[ProvinceId{1}].population = 1000;
    just_before_midnight(game, 1936, 12, 31);

    const TickReport report = game.tick();
    EXPECT_TRUE(report.new_day);
    EXPECT_TRUE(report.new_month);
    EXPECT_TRUE(report.borders_changed); // though no division moved
    EXPECT_THAT(report.events, ElementsAre(war::Event{war::Capitulated{ME, ENEMY}}));
    // Only the living get a commander this month.
    ASSERT_EQ(game.world.commanders.size(), 1U);
    // Capitulations must run before the monthly rules, or the beaten country would get a commander
    // too.
    EXPECT_EQ(game.world.commanders.front().owner, ENEMY);
    EXPECT_EQ(game.world.date, date::GameDate::create(1937, 1, 1, 0));
}

TEST_F(Tick, AppliesSubmittedOrdersBeforeTheClockMoves) {
    const date::GameDate before = game.world.date;
    game.submit(DeclareWar{ME, ENEMY});
    // Judged in the world that the first order has left, and so refused.
    game.submit(DeclareWar{ME, ENEMY});
    const TickReport report = game.tick();
    EXPECT_THAT(game.world.wars, ElementsAre(war::War{ME, ENEMY, before}));
    EXPECT_THAT(sketch::messages(report), ElementsAre("already at war"));
    EXPECT_TRUE(game.pending.empty());

    game.submit(SetAi{ME, true});
    // Applies orders without a tick, so the clock has still moved by one hour only.
    const TickReport still = game.apply_pending();
    EXPECT_TRUE(game.world.countries[ME].ai);
    EXPECT_FALSE(still.new_day);
    EXPECT_EQ(game.world.date.hours, before.hours + 1);
}

TEST_F(Tick, ReportsEventsInTheOrderTheyHappened) {
    const DivisionId doomed = sketch::raise(game, ME, ProvinceId{0});
    // Too weak to outlast a day without supply. The war must be reported before this loss, as
    // orders precede the daily rules.
    sketch::division(game, doomed).strength = 1;
    just_before_midnight(game, 1936, 1, 1);
    game.world.states[StateId{0}].infrastructure = 0; // its state carries no supply
    game.submit(DeclareWar{ENEMY, ME});
    const TickReport report = game.tick();
    EXPECT_THAT(
        report.events,
        ElementsAre(war::Event{war::WarDeclared{ENEMY, ME}},
                    war::Event{war::DivisionDestroyed{ME, 1, "Infantry Division", ProvinceId{0}}}));
}

TEST_F(Tick, RefusedOrdersOfTheComputerFollowTheSubmittedOnes) {
    // Two of my provinces with a neutral one between: the computer sends a division from one to
    // the other, along a route that does not exist.
    Simulation split = sketch::build({.map = {"aba"}, .countries = {"a", "b"}});
    split.world.countries[ME].ai = true;
    sketch::raise(split, ME, ProvinceId{0});
    sketch::raise(split, ME, ProvinceId{0});
    just_before_midnight(split, 1936, 1, 1);
    // Only countries 0 and 1 exist, so this is refused, and its message must come before that of
    // the computer's move.
    split.submit(SetAi{CountryId{9}, true});
    const TickReport report = split.tick();
    EXPECT_THAT(sketch::messages(report), ElementsAre("no such country", "no path to target"));
}

} // namespace
} // namespace sim::sim
