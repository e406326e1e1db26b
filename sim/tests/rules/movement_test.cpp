/*
 * Checks how divisions move, from the stats a template sums up to the hour in which a division
 * arrives. The later tests build on what the earlier ones pin down: template speed and supply give
 * the march speed, terrain and roads give the cost of a step, and PathFinder adds up such costs
 * over the provinces a country may enter. Each test draws a small map with sketch::build, numbers
 * its provinces row by row, and then changes the world directly. The March tests run whole hours
 * through hourly and read the result back from the same world.
 */
#include "rules/hourly.hpp"
#include "rules/path_finder.hpp"
#include "rules/routes.hpp"
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace sim::military {
namespace {

using content::BattalionCounts;
using testing::ElementsAre;
using testing::Optional;

// Ids follow the order of the countries given to sketch::build: the first entry is country 0.
constexpr CountryId ME{0};
constexpr CountryId ENEMY{1};
constexpr CountryId NEUTRAL{2};

// Counts are infantry first, then artillery. Manpower is a plain sum: 6 × 1000 + 1 × 500 = 6500.
// Speed is no sum but the lowest among the battalions present, here 800.
TEST(Template, SumsItsBattalionsAndMarchesAtItsSlowest) {
    const content::Content& content = *content::Content::base();
    const TemplateStats infantry =
        Template::create(content, "", content::TemplateRole::Line, {6, 1, 0, 0}).stats;
    EXPECT_EQ(infantry, (TemplateStats{.manpower = 6500,
                                       .equipment = {620, 12, 0, 0},
                                       .speed = 800,
                                       .attack = 27,
                                       .defense = 32,
                                       .width = 15,
                                       .armor_permille = 0,
                                       .supply = 8,
                                       .fuel = 0}));
    const TemplateStats armored =
        Template::create(content, "", content::TemplateRole::Armored, {0, 0, 2, 3}).stats;
    EXPECT_EQ(armored, (TemplateStats{.manpower = 3900,
                                      .equipment = {260, 0, 100, 150},
                                      .speed = 1600,
                                      .attack = 38,
                                      .defense = 22,
                                      .width = 10,
                                      .armor_permille = 600,
                                      .supply = 13,
                                      .fuel = 8}));
    // With no battalions there is no slowest one, so the speed has to stay at its default. The
    // equipment list still has its four entries, all zero.
    const Template empty =
        Template::create(content, "", content::TemplateRole::Custom, {0, 0, 0, 0});
    EXPECT_TRUE(empty.is_empty());
    EXPECT_EQ(empty.stats, (TemplateStats{.equipment = {0, 0, 0, 0}}));
}

TEST(MarchSpeed, FallsWithSupplyOnlyForFuelUsersAndNoLowerThanAQuarter) {
    Division division;
    division.template_.stats.speed = 2000;
    // Supply counts in thousandths: 2000 × 600 / 1000 = 1200. At 100 the product would be 200, so
    // the floor of a quarter, 500, takes over. Without fuel use even a supply of 0 leaves the full
    // 2000.
    for (const auto& [supply, fuel_user, speed] :
         std::vector<std::tuple<u32, bool, u64>>{{100, true, 500},
                                                 {250, true, 500},
                                                 {600, true, 1200},
                                                 {1000, true, 2000},
                                                 {0, false, 2000},
                                                 {600, false, 2000}}) {
        division.supply = supply;
        // A fuel need of 1 is enough to make the division depend on supply.
        division.template_.stats.fuel = fuel_user ? 1 : 0;
        EXPECT_EQ(march_speed(division), speed) << supply << ' ' << fuel_user;
    }
}

TEST(StepCost, GoesByTheTerrainAndRoadsOfTheProvinceEntered) {
    sim::Simulation game = sketch::build({.map = {"ab~"}, .countries = {"ab"}});
    auto& provinces = game.geo.provinces;
    // The centers lie 3 across and 4 down from each other, so both steps have the length 5 and
    // costs differ by terrain and roads alone.
    provinces[ProvinceId{0}].center = {0, 0};
    provinces[ProvinceId{1}].center = {3, 4};
    provinces[ProvinceId{2}].center = {6, 8};
    game.world.states[StateId{1}].infrastructure = 2;
    const auto cost = [&](u32 from, u32 to) {
        return step_cost(game.geo, *game.content, game.world, ProvinceId{from}, ProvinceId{to});
    };

    EXPECT_EQ(cost(0, 1), 5500U); // plains: 11 × (10 × 5000 / 10) / 10
    // The same two provinces cost 5500 one way and 5000 the other, as only the province entered
    // counts. Costs must not be reused for the way back.
    EXPECT_EQ(cost(1, 0), 5000U); // infrastructure 3 at the other end
    EXPECT_EQ(cost(1, 2), 6000U); // water has no state, and counts as 12
    provinces[ProvinceId{1}].terrain = geo::Terrain::Mountains;
    // Mountains weigh 35 where plains weigh 10: 11 × (35 × 5000 / 10) / 10 = 19250.
    EXPECT_EQ(cost(0, 1), 19'250U);
    // Beyond 12, better roads no longer make a step cheaper.
    game.world.states[StateId{1}].infrastructure = 12;
    // The road factor drops by one with each level, from 11 at level 2 to 1 at level 12: 1 × 17500
    // / 10 = 1750.
    EXPECT_EQ(cost(0, 1), 1750U);
    game.world.states[StateId{1}].infrastructure = 200;
    // A level of 200 would push an unlimited factor far below zero; it stays at 1, so a step never
    // becomes free.
    EXPECT_EQ(cost(0, 1), 1750U);
}

TEST(CanEnter, OwnAndEnemyControlledLandOnly) {
    // Provinces: mine, occupied by me, the enemy's, a neutral's, no man's land, sea.
    sim::Simulation game = sketch::build({.map = {"abcde~"}, .countries = {"a", "b", "cd"}});
    sketch::declare_war(game, ENEMY, ME);
    sketch::occupy(game, ProvinceId{1}, ME);
    sketch::occupy(game, ProvinceId{3}, ENEMY);
    const WarTable wars(game.world);
    std::vector<bool> enterable;
    for (const ProvinceId province : game.geo.provinces.ids()) {
        enterable.push_back(can_enter(game.geo, game.world, wars, ME, province));
    }
    EXPECT_THAT(enterable, ElementsAre(true, true, false, true, false, false));
}

class FindPath : public testing::Test {
protected:
    // Builds a new PathFinder for each call, so a test may change terrain, wars or control between
    // two calls and the next search sees it.
    std::optional<Route> find(u32 from, u32 to, CountryId country = ME) {
        PathFinder paths(game.geo, *game.content, game.world);
        return paths.find_path(country, ProvinceId{from}, ProvinceId{to});
    }

    // 0 1 2
    // 3 4 5
    sim::Simulation game = sketch::build({.map = {"aab", "aab"}, .countries = {"a", "b"}});
};

TEST_F(FindPath, GoesTheCheapestWayAndNeverStartsWhereItIs) {
    EXPECT_EQ(find(0, 0), std::nullopt);
    EXPECT_THAT(find(0, 1), Optional(ElementsAre(ProvinceId{1})));
    game.geo.provinces[ProvinceId{1}].terrain = geo::Terrain::Mountains;
    // Every way to 1 ends by entering 1, so the mountain is paid in any case and a detour only
    // adds to it.
    EXPECT_THAT(find(0, 1), Optional(ElementsAre(ProvinceId{1}))); // no detour reaches it cheaper
    // Around the mountain: three plains steps cost less than a mountain and a plain.
    sketch::declare_war(game, ME, ENEMY);
    // With equal distances and roads, the four plains provinces weigh 4 × 10 = 40, while the way
    // through 1 weighs 35 + 10 = 45. The war is needed because 2 and 5 are the enemy's.
    EXPECT_THAT(find(0, 2),
                Optional(ElementsAre(ProvinceId{3}, ProvinceId{4}, ProvinceId{5}, ProvinceId{2})));
}

TEST_F(FindPath, OfEqualRoutesTakesTheOneThatItFindsFirst) {
    // Through 1 and through 3 cost the same; 1 is tried first, and 3 does not replace it.
    EXPECT_THAT(find(0, 4), Optional(ElementsAre(ProvinceId{1}, ProvinceId{4})));
    // The tie goes to 1 in this direction too, so the way back mirrors the way out.
    EXPECT_THAT(find(4, 0), Optional(ElementsAre(ProvinceId{1}, ProvinceId{0})));
}

TEST_F(FindPath, EntersOnlyWhatTheCountryMayEnter) {
    EXPECT_EQ(find(0, 2), std::nullopt); // at peace
    EXPECT_EQ(find(0, 5), std::nullopt);
    sketch::declare_war(game, ENEMY, ME);
    // The war was declared by the enemy, yet it opens the land to me as well. Three routes of
    // three steps lead to 5, and the first one found is kept.
    EXPECT_THAT(find(0, 5), Optional(ElementsAre(ProvinceId{1}, ProvinceId{2}, ProvinceId{5})));
    // The start need not be enterable; the rest of the route must be.
    sketch::occupy(game, ProvinceId{4}, NEUTRAL);
    // Province 4 is now closed to me, but a division standing there can still leave it.
    EXPECT_THAT(find(4, 2), Optional(ElementsAre(ProvinceId{1}, ProvinceId{2})));
    EXPECT_EQ(find(0, 4), std::nullopt);
}

TEST_F(FindPath, SearchedAgainFindsWhatANewSearchWould) {
    // 0 1 2
    // 3 4 5
    game = sketch::build({.map = {"aab", "acb"}, .countries = {"a", "b", "c"}});
    sketch::declare_war(game, ENEMY, ME);
    PathFinder paths(game.geo, *game.content, game.world);
    // This first search comes before any find_path_again, which searches on in the world that
    // find_path saw.
    ASSERT_TRUE(paths.find_path(ME, ProvinceId{0}, ProvinceId{5}));
    // In the same world: other starts, other targets, other countries, and back.
    struct Search {
        CountryId country;
        u32 from;
        u32 to;
    };
    // Province 4 is the neutral's here, so my way from 3 to 5 leads round by 0, 1 and 2. The last
    // search repeats the first to show that the ones between left nothing behind.
    for (const Search search : {Search{ME, 3, 5}, Search{ME, 3, 2}, Search{NEUTRAL, 1, 4},
                                Search{ENEMY, 5, 0}, Search{ME, 0, 5}}) {
        EXPECT_EQ(
            paths.find_path_again(search.country, ProvinceId{search.from}, ProvinceId{search.to}),
            find(search.from, search.to, search.country));
    }
    // A new search sees the world as it is now.
    sketch::occupy(game, ProvinceId{1}, NEUTRAL);
    // With 1 and 4 both held by the neutral, 0 and 3 are cut off. The world has changed, so this
    // has to be find_path and not find_path_again.
    EXPECT_EQ(paths.find_path(ME, ProvinceId{0}, ProvinceId{5}), std::nullopt);
}

TEST_F(FindPath, StopsForAProvinceBeyondTheMap) {
    // The map has provinces 0 to 5, so 6 is the first id beyond it. It stops the search both as
    // target and as start.
    EXPECT_THROW(find(0, 6), Stop);
    EXPECT_THROW(find(6, 0), Stop);
    EXPECT_EQ(find(6, 6), std::nullopt); // the same province is no route, before any test
}

TEST(EtaHours, CountsTheRestOfTheRouteAtTodaysSpeed) {
    sim::Simulation game = sketch::build({.map = {"aaa"}, .countries = {"a"}});
    Division& division = sketch::division(game, sketch::raise(game, ME, ProvinceId{0}));
    const auto eta = [&] { return eta_hours(game.geo, *game.content, game.world, division); };
    EXPECT_EQ(eta(), std::nullopt);

    division.movement = Movement{.path = {ProvinceId{1}}};
    // Part of an hour counts as a whole one: 10000 / 800 = 12.5 gives 13.
    EXPECT_THAT(eta(), Optional(13U)); // 10000 at 800 an hour
    division.movement = Movement{.path = {ProvinceId{1}, ProvinceId{2}}, .progress = 2000};
    // Progress comes off the first step: 8000 + 10000 = 18000, and 18000 / 800 = 22.5 gives 23.
    EXPECT_THAT(eta(), Optional(23U));
    division.movement->progress = 20'000; // more than the first step: that counts nothing
    // The surplus of 10000 is not credited to the second step, which still counts in full: 13
    // hours.
    EXPECT_THAT(eta(), Optional(13U));
    division.template_.stats.speed = 0;
    // A speed of 0 counts as 1, which avoids a division by zero: the one step left takes 10000
    // hours.
    EXPECT_THAT(eta(), Optional(10'000U));
}

class March : public testing::Test {
protected:
    // Runs all the rules of an hour, not the march alone, so training and battles take part too.
    HourlyOutcome hour() { return hourly(game.geo, *game.content, game.world); }

    Division& division(DivisionId id) { return sketch::division(game, id); }

    // 0 1 2 3, the last the enemy's.
    sim::Simulation game = sketch::build({.map = {"aaab"}, .countries = {"a", "b", ""}});
};

TEST_F(March, TakesAProvinceAtATimeAndKeepsTheSurplus) {
    const DivisionId id = sketch::raise(game, ME, ProvinceId{0});
    sketch::send(game, id, ProvinceId{2});
    Division& marching = division(id);
    marching.template_.stats.speed = 25'000; // two steps and a half an hour, but one is the most

    EXPECT_FALSE(hour().borders_changed);
    EXPECT_EQ(marching.location, ProvinceId{1});
    // 25000 − 10000 leaves 15000 for the next step. The province reached leaves the path, so the
    // path always begins with the next one to enter.
    EXPECT_EQ(marching.movement, (Movement{.path = {ProvinceId{2}}, .progress = 15'000}));
    hour();
    EXPECT_EQ(marching.location, ProvinceId{2});
    // The path is used up, so the whole movement goes, and the surplus with it.
    EXPECT_FALSE(marching.movement);
}

TEST_F(March, TakesControlOfEnemyLand) {
    sketch::declare_war(game, ME, ENEMY);
    const DivisionId id = sketch::raise(game, ME, ProvinceId{2});
    sketch::send(game, id, ProvinceId{3});
    for (int hours = 1; hours < 13; ++hours) {
        // Twelve hours make 12 × 800 = 9600, still short of the step's 10000.
        EXPECT_FALSE(hour().borders_changed);
    }
    EXPECT_TRUE(hour().borders_changed); // 13 × 800 reaches the step's 10000
    // Marching in changes who holds the province but not who owns it.
    EXPECT_EQ(game.world.provinces[ProvinceId{3}].controller, ME);
    EXPECT_EQ(game.world.provinces[ProvinceId{3}].owner, ENEMY);
}

TEST_F(March, EndsWhenTheWayIsNoLongerOpen) {
    sketch::declare_war(game, ME, ENEMY);
    const DivisionId id = sketch::raise(game, ME, ProvinceId{2});
    sketch::send(game, id, ProvinceId{3});
    hour();
    // Peace closes province 3 in the middle of the step. The next hour drops the whole movement,
    // progress included, and leaves the division where it stood.
    game.world.wars.clear();
    hour();
    EXPECT_FALSE(division(id).movement);
    EXPECT_EQ(division(id).location, ProvinceId{2});
}

TEST_F(March, MeetsOnlyTheEnemiesThatStoodThereWhenTheHourBegan) {
    sketch::declare_war(game, ENEMY, ME);
    const DivisionId theirs = sketch::raise(game, ENEMY, ProvinceId{3});
    const DivisionId mine = sketch::raise(game, ME, ProvinceId{1});
    sketch::send(game, theirs, ProvinceId{2});
    sketch::send(game, mine, ProvinceId{2});
    // Either division needs 500 more and gains 800, so both enter province 2 in the same hour.
    division(theirs).movement->progress = 9'500;
    division(mine).movement->progress = 9'500;

    EXPECT_TRUE(hour().borders_changed);
    EXPECT_EQ(division(theirs).location, ProvinceId{2});
    EXPECT_EQ(division(mine).location, ProvinceId{2});
    // Their division was raised first and moves first, taking 2 for the enemy; mine then takes it
    // back. The holder is the same as before the hour, yet the borders count as changed. Neither
    // side stood in 2 at the start, so no battle begins.
    EXPECT_EQ(game.world.provinces[ProvinceId{2}].controller, ME); // the last to enter
    EXPECT_TRUE(game.world.battles.empty());
}

TEST_F(March, BeginsTheHourAfterTraining) {
    const DivisionId id = game.world.spawn_division(ME, sketch::INFANTRY, ProvinceId{0}, 1);
    // One short of the 10000, so even the smallest advance during the last hour of training would
    // show as an arrival.
    division(id).movement = Movement{.path = {ProvinceId{1}}, .progress = 9'999};
    hour();
    EXPECT_EQ(division(id).training, 0U);
    EXPECT_EQ(division(id).movement->progress, 9'999U);
    hour();
    EXPECT_EQ(division(id).location, ProvinceId{1});
}

} // namespace
} // namespace sim::military
