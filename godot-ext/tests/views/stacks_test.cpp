/*
 * Checks how divisions are gathered into stacks, and where stacks, battles and capitals are drawn.
 * The fixture lays five provinces 100 apart along x, so an expected position can be read off as
 * the province's number times 100. A test adds divisions, then computes the stacks afresh from the
 * current map and world, per province or per state. Divisions are numbered from 0 in the order
 * they are added, and the expected lists use those numbers.
 */
#include "rules/routes.hpp"
#include "small_map.hpp"
#include "views/markers.hpp"
#include "views/stacks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace views {
namespace {

using sim::CountryId;
using sim::DivisionId;
using sim::ProvinceId;
using sim::geo::Point;
using testing::ElementsAre;
using testing::IsEmpty;

// Reduces stacks to bare numbers but keeps both orders, so one ElementsAre checks the grouping,
// the order of the stacks and the order of divisions inside each.
std::vector<std::vector<sim::u32>> ids_of(const std::vector<UnitStack>& stacks) {
    std::vector<std::vector<sim::u32>> ids;
    for (const UnitStack& stack : stacks) {
        ids.emplace_back();
        for (const DivisionId id : stack.ids) {
            ids.back().push_back(id.value);
        }
    }
    return ids;
}

/// Two countries on a strip of five provinces, 0 to 2 in one state and 3 and 4 in another, with
/// province 4 outside any state.
struct Armies : testing::Test {
    // Must stay the first member: the initialisers below run in order of declaration and already
    // build on it.
    SmallMap map;
    CountryId first = map.add_country("First");
    CountryId second = map.add_country("Second");
    std::vector<ProvinceId> row = map.add_row(5, {0, 0}, {100, 0});

    Armies() {
        // Province 1 is listed first and so becomes the seat, though 0 has the lower id; a stack
        // drawn at the lowest province instead would be noticed. Province 4 is given to no state.
        map.add_state({row[1], row[0], row[2]}, 3);
        map.add_state({row[3]}, 3);
    }

    std::vector<UnitStack> stacks(bool per_state) const {
        return unit_stacks(map.geo, *sim::content::Content::base(), map.world, per_state);
    }

    sim::military::Division& marching(CountryId owner, ProvinceId from,
                                      std::vector<ProvinceId> path, sim::u64 progress) {
        // The path begins with the next province, not the one the division stands in, and progress
        // counts against the cost of that first step.
        sim::military::Division& division = map.add_division(owner, from);
        division.movement = sim::military::Movement{std::move(path), progress};
        return division;
    }
};

TEST_F(Armies, NoReadyDivisionMeansNoStack) {
    EXPECT_THAT(stacks(false), IsEmpty());
    // One unit of training left is enough to keep a division out of the stacks in both modes.
    map.add_division(first, row[0]).training = 1;
    EXPECT_THAT(stacks(false), IsEmpty());
    EXPECT_THAT(stacks(true), IsEmpty());
}

TEST_F(Armies, PerProvinceMarchersOfOneStepAndProgressShareAStackAheadOfThoseStandingStill) {
    map.add_division(first, row[1]);               // 0
    map.add_division(second, row[1]);              // 1
    marching(first, row[1], {row[2], row[3]}, 50); // 2
    map.add_division(first, row[1]);               // 3
    marching(first, row[1], {row[2]}, 50);         // 4: same step, same progress as 2
    marching(first, row[1], {row[2]}, 10);         // 5: less progress
    marching(first, row[1], {row[0]}, 90);         // 6: a lower next step
    map.add_division(first, row[0]);               // 7: a lower place
    map.add_division(first, row[1]).training = 5;  // 8: still training
    const std::vector<UnitStack> found = stacks(false);
    // The order is by place, then owner, then next step, then progress, with the standing ones
    // last for their owner. Division 7 stands in province 0; in province 1 come 6 (bound for 0), 5
    // (bound for 2, progress 10), 2 and 4 (bound for 2, progress 50), then 0 and 3 at rest, and
    // last the second country's 1. Division 8 appears nowhere.
    EXPECT_THAT(ids_of(found), ElementsAre(ElementsAre(7), ElementsAre(6), ElementsAre(5),
                                           ElementsAre(2, 4), ElementsAre(0, 3), ElementsAre(1)));
    const UnitStack& pair = found[3];
    EXPECT_EQ(pair.province, row[1].value);
    EXPECT_TRUE(pair.moving);
    EXPECT_FALSE(found[4].moving);
    EXPECT_THAT(found[4].path, IsEmpty());
    EXPECT_EQ(found[4].pos, (Point{100, 0}));
    EXPECT_EQ(found[5].owner, second);
    // The first division's route, from where the stack is drawn.
    EXPECT_THAT(pair.path, ElementsAre(pair.pos, Point{200, 0}, Point{300, 0}));
}

TEST_F(Armies, AMarchingStackIsDrawnAsFarAsItsProgressGoesAndNoFurther) {
    const sim::content::Content& content = *sim::content::Content::base();
    const sim::u64 cost = sim::military::step_cost(map.geo, content, map.world, row[1], row[2]);
    // A cost of zero would make the division for t below meaningless, so the test stops here in
    // that case.
    ASSERT_GT(cost, 0U);
    const sim::u64 quarter = cost / 4;
    marching(first, row[1], {row[2]}, quarter);
    // Three times the cost is far beyond the step, yet the stack must stop at the next province, x
    // = 200.
    marching(second, row[1], {row[2]}, cost * 3);
    const std::vector<UnitStack> found = stacks(false);
    ASSERT_EQ(found.size(), 2U);
    // Uses the rounded-down quarter rather than 0.25: a cost of 10 gives a quarter of 2, t = 0.2
    // and x = 120.
    const float t = static_cast<float>(quarter) / static_cast<float>(cost);
    EXPECT_EQ(found[0].pos, (Point{100 + 100 * t, 0}));
    EXPECT_EQ(found[1].pos, (Point{200, 0}));

    // A step that costs nothing counts as one, so that no division by zero spoils the position.
    map.world.divisions.clear();
    // Putting both centres on one point leaves no distance to cover between them.
    map.geo.provinces[row[2]].center = map.geo.provinces[row[1]].center;
    marching(first, row[1], {row[2]}, 0);
    EXPECT_EQ(stacks(false).at(0).pos, (Point{100, 0}));
}

TEST_F(Armies, PerStateOneStackForEachOwnerAtTheSeatAndOneMoreOutsideAnyState) {
    map.add_division(first, row[2]);       // 0
    marching(first, row[0], {row[1]}, 10); // 1
    map.add_division(second, row[0]);      // 2
    map.add_division(first, row[3]);       // 3
    map.add_division(first, row[4]);       // 4: no state
    const std::vector<UnitStack> found = stacks(true);
    // Divisions 0 and 1 share a stack although they stand in different provinces and one is
    // marching. Its number is -(2 + 1) = -3 from division 0 in province 2, while its position is
    // the seat, province 1. Division 4 has no state, so it is drawn at its own province and
    // numbered -(4 + 1) = -5.
    EXPECT_THAT(ids_of(found),
                ElementsAre(ElementsAre(0, 1), ElementsAre(2), ElementsAre(3), ElementsAre(4)));
    EXPECT_EQ(found[0].province, -3); // −(location of its first division + 1)
    EXPECT_EQ(found[0].pos, (Point{100, 0}));
    EXPECT_FALSE(found[0].moving);
    EXPECT_THAT(found[0].path, IsEmpty());
    EXPECT_EQ(found[2].pos, (Point{300, 0}));
    EXPECT_EQ(found[3].province, -5);
    EXPECT_EQ(found[3].pos, (Point{400, 0}));
}

TEST_F(Armies, StacksAverageTheirDivisionsTruncating) {
    map.add_division(first, row[0]).organization = 999;
    // The reference is taken from the last division added, so no later addition can disturb it
    // before the fields are set.
    sim::military::Division& worn = map.add_division(first, row[0]);
    worn.strength = 1;
    worn.supply = 0;
    const std::vector<UnitStack> found = stacks(false);
    ASSERT_EQ(found.size(), 1U);
    // With 1000 as full, the means are (999 + 1000) / 2 = 999.5, (1000 + 1) / 2 = 500.5 and (1000
    // + 0) / 2 = 500, each cut to a whole number.
    EXPECT_EQ(found[0].organization, 999U);
    EXPECT_EQ(found[0].strength, 500U);
    EXPECT_EQ(found[0].supply, 500U);
}

TEST_F(Armies, TheSymbolFollowsTheBattalionsOfTheWholeStack) {
    // Battalion types of the base pack: infantry, artillery, motorized, armor.
    struct Case {
        std::vector<sim::content::BattalionCounts> divisions;
        StackSymbol kind;
    };
    // Shares are taken over all battalions of the stack. Three armor of 10 reach 30 %, while 3 of
    // 11 are about 27 % and fall short. Armor is asked before motorized: 3 of 7 make the stack
    // Armored although the other 4 are motorized. A stack with no battalions counts as Infantry.
    const auto cases = std::to_array<Case>({
        {{{6, 1, 0, 0}}, StackSymbol::Infantry},
        {{{0, 0, 4, 0}}, StackSymbol::Motorized},
        {{{0, 0, 2, 3}}, StackSymbol::Armored},
        {{{0, 4, 0, 0}}, StackSymbol::Artillery},
        {{{0, 0, 0, 0}}, StackSymbol::Infantry},
        {{{7, 0, 0, 3}}, StackSymbol::Armored}, // armour from 30 %
        {{{8, 0, 0, 3}}, StackSymbol::Infantry},
        {{{4, 0, 4, 0}}, StackSymbol::Motorized}, // motorised from half
        {{{2, 3, 0, 0}, {0, 0, 0, 0}}, StackSymbol::Artillery},
        {{{6, 1, 0, 0}, {0, 0, 4, 0}}, StackSymbol::Infantry}, // counted together: 4 of 11
        {{{0, 0, 4, 0}, {0, 0, 0, 3}}, StackSymbol::Armored},
    });
    for (std::size_t each = 0; each < cases.size(); ++each) {
        // Divisions left from the case before would join the same stack and shift its shares.
        map.world.divisions.clear();
        for (const sim::content::BattalionCounts& battalions : cases[each].divisions) {
            map.add_division(first, row[0], battalions);
        }
        const std::vector<UnitStack> found = stacks(false);
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].kind, cases[each].kind) << "case " << each;
    }
}

TEST_F(Armies, BattlesAreMarkedBetweenTheContestedProvinceAndItsFirstAttacker) {
    const DivisionId attacker = map.add_division(first, row[0]).id;
    map.world.battles = {
        {.province = row[1], .attackers = {attacker, DivisionId{7}}, .defenders = {}},
        {.province = row[2], .attackers = {}, .defenders = {attacker}},
        {.province = row[3], .attackers = {DivisionId{9}}, .defenders = {}}, // fell in the battle
    };
    // The first battle lies halfway between x = 100 and its attacker at x = 0; the unknown
    // division 7 is not first and changes nothing. With no attacker, or a first attacker that no
    // longer exists, the marker falls on the province itself.
    EXPECT_THAT(battle_markers(map.geo, map.world),
                ElementsAre(Point{50, 0}, Point{200, 0}, Point{300, 0}));
}

TEST_F(Armies, CapitalsOfTheLivingInCountryOrder) {
    const CountryId third = map.add_country("Third");
    map.world.countries[first].capital = row[3];
    map.world.countries[second].capital = row[1];
    map.world.countries[second].alive = false;
    map.world.countries[third].capital = row[4];
    const std::vector<Capital> found = capitals(map.geo, map.world);
    // The second country has a capital but is not alive, so it is left out and the third moves up
    // to index 1.
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].owner, first);
    EXPECT_EQ(found[0].pos, (Point{300, 0}));
    EXPECT_EQ(found[1].owner, third);
    EXPECT_EQ(found[1].pos, (Point{400, 0}));
}

} // namespace
} // namespace views
