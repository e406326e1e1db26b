/*
 * Checks how the world state numbers and finds divisions, tells who is at war with whom, and lists
 * what a country owns. Each test changes a small game through the sketch helpers or the world
 * itself and then asks the world's queries. The fixture's fourth country has no province on the
 * map, which gives the empty case.
 */
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ranges>
#include <vector>

namespace sim::world {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr CountryId FIRST{0};
constexpr CountryId SECOND{1};
constexpr CountryId THIRD{2};

// Copies a range into a vector, so that the matchers can compare the results of queries whatever
// type of range they return.
template <std::ranges::range Range>
auto collect(Range&& range) {
    std::vector<std::ranges::range_value_t<Range>> items;
    for (auto&& item : range) {
        items.push_back(item);
    }
    return items;
}

class World : public testing::Test {
protected:
    // 0 1 2 3
    sim::Simulation game = sketch::build({.map = {"aabc"}, .countries = {"a", "b", "c", ""}});
    // A shorthand for the world inside the game, so it is declared after it and sees every change
    // that the helpers make.
    WorldState& world = game.world;
};

TEST_F(World, NumbersDivisionsByCountryAndNeverReusesAnIdentifier) {
    sketch::raise(game, FIRST, ProvinceId{0});
    const DivisionId theirs = sketch::raise(game, SECOND, ProvinceId{2});
    const DivisionId second = sketch::raise(game, FIRST, ProvinceId{0});
    EXPECT_EQ(sketch::division(game, theirs).number, 1U);
    EXPECT_EQ(sketch::division(game, second).number, 2U);

    // The division lost is the latest one, with the highest identifier and number. Counting the
    // divisions left, or taking the highest plus one, would give identifier 2 again; the next one
    // has to be 3, and number 3 within its country.
    std::erase_if(world.divisions,
                  [&](const military::Division& lost) { return lost.id == second; });
    const DivisionId next = world.spawn_division(FIRST, sketch::MOTORIZED, ProvinceId{1}, 9);
    EXPECT_EQ(next, DivisionId{3});
    const military::Division& recruit = sketch::division(game, next);
    EXPECT_EQ(recruit.number, 3U);
    EXPECT_EQ(recruit.training, 9U);
    EXPECT_EQ(recruit.strength, 1000U);
    EXPECT_EQ(recruit.organization, 1000U);
    EXPECT_EQ(recruit.supply, 1000U);
    EXPECT_EQ(recruit.bonus, command::CommandBonus{});
    EXPECT_FALSE(recruit.movement);
    EXPECT_FALSE(recruit.army);
    EXPECT_EQ(world.division(second), nullptr);
}

TEST_F(World, TellsWarsFromEitherSide) {
    // SECOND is named first in one war and second in the other, so its enemies have to be gathered
    // from both sides.
    sketch::declare_war(game, SECOND, FIRST);
    sketch::declare_war(game, THIRD, SECOND);
    EXPECT_TRUE(world.at_war(FIRST, SECOND));
    EXPECT_TRUE(world.at_war(SECOND, FIRST));
    EXPECT_FALSE(world.at_war(FIRST, THIRD));
    EXPECT_FALSE(world.at_war(FIRST, FIRST));
    EXPECT_THAT(collect(world.enemies_of(SECOND)), ElementsAre(FIRST, THIRD));
    EXPECT_THAT(collect(world.enemies_of(THIRD)), ElementsAre(SECOND));
}

TEST_F(World, OwnsWhatItOwnsWhoeverHoldsIt) {
    sketch::occupy(game, ProvinceId{0}, SECOND);
    sketch::occupy(game, ProvinceId{1}, SECOND);
    // FIRST holds this province without owning it, so it must not appear in the list below.
    sketch::occupy(game, ProvinceId{3}, FIRST);
    EXPECT_THAT(collect(world.owned_by(FIRST)), ElementsAre(ProvinceId{0}, ProvinceId{1}));
    EXPECT_THAT(collect(world.owned_by(CountryId{3})), IsEmpty());
}

} // namespace
} // namespace sim::world
