/*
 * Checks that broken data and bad lookups end in a Stop that tells where and why. The tests damage
 * or misuse a small game that the fixture builds afresh, and stop_of turns the exception into a
 * value to examine. Recovery is tested too: the same game ticks again once its fault is mended.
 */
#include "rules/economy.hpp"
#include "rules/path_finder.hpp"
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sim {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr CountryId ME{0};

/// The stop that `call` ends with, which it must.
Stop stop_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const Stop& stop) {
        return stop;
    }
    // The failure is recorded and a placeholder returned, so the caller's checks still run.
    ADD_FAILURE() << "no stop";
    return {"", std::source_location::current()};
}

class Stops : public testing::Test {
protected:
    // 0 1 2
    sim::Simulation game = sketch::build({.map = {"aab"}, .countries = {"a", "b"}});
};

TEST_F(Stops, NameTheCallerOfALookupOutOfRange) {
    // The lookup must stay on the very next line. Rows run from 0 to height - 1, so height is the
    // first one out of range.
    const std::uint_least32_t line = __LINE__ + 1;
    const Stop stop = stop_of([&] { game.geo.province_at(0, game.geo.height); });
    EXPECT_EQ(stop.where().line(), line);
    EXPECT_THAT(stop.where().file_name(), testing::EndsWith("stops_test.cpp"));

    const Stop country = stop_of([&] { (void)game.world.countries[CountryId{2}]; });
    EXPECT_STREQ(country.what(), "identifier 2 is out of range: the list has 2 entries");
}

TEST_F(Stops, ComeFromTheRulesThatMeetABrokenWorld) {
    military::PathFinder paths(game.geo, *game.content, game.world);
    const Stop route = stop_of([&] { paths.find_path(ME, ProvinceId{0}, ProvinceId{3}); });
    EXPECT_THAT(route.where().file_name(), StartsWith("sim/src/"));

    game.world.provinces[ProvinceId{0}] = {CountryId{7}, CountryId{7}};
    const Stop holders = stop_of([&] { economy::held_states_by_country(game.geo, game.world); });
    EXPECT_THAT(holders.what(), HasSubstr("identifier 7"));
}

TEST_F(Stops, EndATickAndLeaveTheGameToItsCaller) {
    const DivisionId lost = sketch::raise(game, ME, ProvinceId{0});
    sketch::division(game, lost).location = ProvinceId{9};
    // The next tick begins a day, whose rules meet a division in a province that the map lacks.
    game.world.date = date::GameDate::create(1936, 1, 1, 23);
    EXPECT_THROW(game.tick(), Stop);

    sketch::division(game, lost).location = ProvinceId{0};
    EXPECT_NO_THROW(game.tick());
}

TEST_F(Stops, GuardTheLinksThatOrdersTrust) {
    game.world.armies.push_back({.id = ArmyId{0}, .owner = ME, .commander = CommanderId{4}});
    game.world.next_army = 1;
    const Stop stop =
        stop_of([&] { EXPECT_TRUE(sketch::apply(game, sim::DisbandArmy{ME, ArmyId{0}})); });
    EXPECT_STREQ(stop.what(), "army 0 names a commander who does not exist");
    // The base templates are 0 to 2, so 3 is one too far.
    EXPECT_THROW(game.world.spawn_division(ME, military::TemplateIndex{3}, ProvinceId{0}, 0), Stop);
}

} // namespace
} // namespace sim
