/*
 * Checks the orders that computer-played countries give, on small maps drawn as text. Each test
 * arranges the world, runs either the whole of `daily` or a single planning step, and compares the
 * orders that come out. Orders are not carried out between calls, so a test that needs a later
 * situation sets it up by hand. Where chance plays a part, the generator is copied or put into a
 * state whose next draw is known.
 */
#include "ai/daily.hpp"
#include "ai/steps.hpp"
#include "rules/command.hpp"
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace sim::ai {
namespace {

using content::EquipmentId;
using sim::Command;
using testing::ElementsAre;
using testing::IsEmpty;

// Ids follow the order of the `countries` given to the sketch, so on the fixture's map `ME` holds
// the rows of "a" and `ENEMY` the row of "b".
constexpr CountryId ME{0};
constexpr CountryId ENEMY{1};

constexpr u32 ARMORED_THRESHOLD = 1'288'490'189; // 30 % of 2^32, rounded up
// 0.15 × 2^32 is 644,245,094.4. Rounding up lets `draw < threshold` accept the draw 644,245,094
// too, which still lies under 15 %.
constexpr u32 WAR_THRESHOLD = 644'245'095;       // 15 %

/// The generator's state from which the next 32-bit draw is below or at or above a threshold.
rng::Rng drawing(bool below, u32 threshold) {
    // Tries seeds from 0 upwards, so the result is the same in every run. The draw is made on a
    // copy: the generator returned has not drawn yet, and its next draw is the one that was
    // tested.
    for (u64 seed = 0;; ++seed) {
        rng::Rng rng = rng::Rng::create(seed);
        rng::Rng copy = rng;
        if ((copy.next_u32() < threshold) == below) {
            return rng;
        }
    }
}

// Keeps the order and the repetitions of the moves but drops which division goes, so that tests
// can count how many are sent to each province.
std::vector<ProvinceId> targets(const Orders& orders) {
    std::vector<ProvinceId> result;
    for (const Command& order : orders) {
        if (const auto* move = std::get_if<sim::MoveDivision>(&order)) {
            result.push_back(move->target);
        }
    }
    return result;
}

class Planning : public testing::Test {
protected:
    // Made anew on each call, because some tests put another content into `game` halfway through.
    Situation situation() const { return {game.geo, *game.content, game.world}; }

    world::Country& country(CountryId id = ME) { return game.world.countries[id]; }

    military::Division& division(DivisionId id) { return sketch::division(game, id); }

    Orders daily_orders() { return daily(game.geo, *game.content, game.world); }

    void play(CountryId id) { country(id).ai = true; }

    // 0 1 2
    // 3 4 5, the frontier of mine with the enemy
    // 6 7 8
    sim::Simulation game = sketch::build({.map = {"aaa", "aaa", "bbb"}, .countries = {"a", "b"}});
};

// Nobody is played by the computer at first, so the whole world must stay as it was. Then the
// country is played but dead.
TEST_F(Planning, OnlyTheLivingThatTheComputerPlaysPlan) {
    const world::WorldState before = game.world;
    EXPECT_THAT(daily_orders(), IsEmpty());
    EXPECT_EQ(game.world, before);

    play(ME);
    country(ME).alive = false;
    EXPECT_THAT(daily_orders(), IsEmpty());
    // Only the generator is compared, as the test itself has changed the country by now. A dead
    // country must not draw either, or it would shift the chances of all who plan after it.
    EXPECT_EQ(game.world.rng, before.rng);
}

TEST_F(Planning, CountriesTakeTurnsThroughTheWeek) {
    game.world.states[StateId{0}].civilian_factories = 1; // each queues a project in its week
    game.world.states[StateId{1}].civilian_factories = 1;
    play(ME);
    play(ENEMY);
    // Keeps only construction orders, since a planning country may give others on the same day.
    const auto planners = [&] {
        std::vector<CountryId> result;
        for (const Command& order : daily_orders()) {
            if (std::holds_alternative<sim::QueueConstruction>(order)) {
                result.push_back(sim::country_of(order));
            }
        }
        return result;
    };
    // The turns fit day plus country id being a multiple of 7: -12419 + 1 = -12418 = 7 × -1774,
    // which is the turn of id 1. A day later, -12418 + 0 makes it the turn of id 0.
    EXPECT_THAT(planners(), ElementsAre(ENEMY)); // 1 January 1936 is day -12419
    game.world.date = date::GameDate::create(1936, 1, 2, 0);
    EXPECT_THAT(planners(), ElementsAre(ME));
    game.world.date = date::GameDate::create(1936, 1, 7, 0);
    // Day -12413 leaves 5 when divided by 7, so neither id 0 nor id 1 completes the week.
    EXPECT_THAT(planners(), IsEmpty());
    game.world.date = date::GameDate::create(1936, 1, 8, 0);
    EXPECT_THAT(planners(), ElementsAre(ENEMY));
}

TEST_F(Planning, TheFrontierGoesByControlAndWarsOutweighPeace) {
    sim::Simulation game4 = sketch::build({.map = {"abc", "ddd"}, .countries = {"ad", "b", "c"}});
    // 0 1 2
    // 3 4 5: mine but 5, which the third country holds; I hold 1 of the second's.
    sketch::occupy(game4, ProvinceId{5}, CountryId{2});
    sketch::occupy(game4, ProvinceId{1}, ME);
    // The war table and the frontiers are built on each call, so the war declared further down is
    // seen by the second one.
    const auto frontier = [&] {
        const WarTable wars(game4.world);
        const Frontiers frontiers(game4.geo, game4.world, wars);
        std::vector<std::pair<ProvinceId, bool>> result;
        for (const BorderProvince& border : frontiers.frontier(ME)) {
            result.emplace_back(border.id, border.war_front);
        }
        return result;
    };
    EXPECT_THAT(frontier(),
                ElementsAre(std::pair(ProvinceId{1}, false), std::pair(ProvinceId{4}, false)));
    sketch::declare_war(game4, CountryId{2}, ME);
    EXPECT_THAT(frontier(),
                ElementsAre(std::pair(ProvinceId{1}, true), std::pair(ProvinceId{4}, true)));
}

TEST_F(Planning, RecruitmentDrawsOnceBelowTheTargetAndKeepsAReserve) {
    const military::TemplateStats& line = country().military.templates[sketch::INFANTRY].stats;
    // One division's worth to recruit and as much again to keep back. The check with one man less
    // shows that the whole of it is needed.
    country().military.manpower = 2 * line.manpower;
    // A division needs 620 of kind 0 and 12 of kind 1, and half of that must remain: 620 + 310 =
    // 930 and 12 + 6 = 18.
    country().economy.equipment = {930, 18, 0, 0}; // half as much again as the need
    sketch::raise(game, ME, ProvinceId{0});
    sketch::raise(game, ME, ProvinceId{0});

    const auto recruit = [&] {
        Orders orders;
        // Draws from a copy, so that each call starts at the same state and the step of the
        // generator can be measured against the world's own.
        rng::Rng rng = game.world.rng;
        plan_recruitment(situation(), country(), rng, orders);
        // The state moves by a fixed amount with each draw, so no draw or a second one would both
        // fail here.
        EXPECT_EQ(rng.state, rng::Rng{game.world.rng}.state + 0x9E3779B97F4A7C15)
            << "one draw below the target";
        return orders;
    };
    EXPECT_EQ(sketch::written(recruit()),
              sketch::written({sim::RecruitDivision{ME, sketch::INFANTRY, ProvinceId{0}}}));
    // One piece below 18 is enough to stop recruitment, although kind 0 is still in full supply.
    // Each shortage is undone before the next is tried, so that every check has a single cause.
    country().economy.equipment[EquipmentId{1}] = 17;
    EXPECT_THAT(recruit(), IsEmpty());
    country().economy.equipment[EquipmentId{1}] = 18;
    country().military.manpower -= 1;
    EXPECT_THAT(recruit(), IsEmpty());
    country().military.manpower += 1;

    // At the target it does not draw.
    sketch::raise(game, ME, ProvinceId{0});
    // The lambda is of no use here, as it insists on a draw. This third division brings the
    // country to its peacetime target.
    Orders orders;
    rng::Rng rng = game.world.rng;
    plan_recruitment(situation(), country(), rng, orders);
    EXPECT_THAT(orders, IsEmpty());
    EXPECT_EQ(rng, game.world.rng);

    // At war the target rises by half the frontier. With its capital lost, the country recruits at
    // the seat of its first held state.
    sketch::declare_war(game, ENEMY, ME);
    sketch::occupy(game, ProvinceId{0}, ENEMY);
    // Province 0 is in enemy hands now, so the seat moves to a province that is still held, and
    // the order has to name that one.
    game.geo.states[StateId{0}].seat = ProvinceId{2};
    EXPECT_EQ(sketch::written(recruit()),
              sketch::written({sim::RecruitDivision{ME, sketch::INFANTRY, ProvinceId{2}}}));
}

TEST_F(Planning, RecruitmentPrefersArmorOnAThirtyPercentDraw) {
    // Manpower and equipment are plentiful for both designs, so that nothing but the draw decides
    // between them.
    country().military.manpower = 1'000'000;
    country().economy.equipment = {10'000, 10'000, 10'000, 10'000};
    for (const auto& [below, design] : std::vector<std::pair<bool, military::TemplateIndex>>{
             {true, sketch::ARMORED}, {false, sketch::INFANTRY}}) {
        Orders orders;
        rng::Rng rng = drawing(below, ARMORED_THRESHOLD);
        plan_recruitment(situation(), country(), rng, orders);
        EXPECT_EQ(sketch::written(orders),
                  sketch::written({sim::RecruitDivision{ME, design, ProvinceId{0}}}));
    }
}

TEST_F(Planning, TrainedDivisionsWithoutArmyJoinTheSmallestArmyWithRoom) {
    const DivisionId free = sketch::raise(game, ME, ProvinceId{0});
    // Must not turn up in any of the orders below, which name `free` alone.
    game.world.spawn_division(ME, sketch::INFANTRY, ProvinceId{0}, 5); // in training
    const auto assign = [&] {
        Orders orders;
        assign_to_armies(situation(), country(), orders);
        return orders;
    };
    // Without an army the step only asks for one. The division itself has to wait until the army
    // exists.
    EXPECT_EQ(sketch::written(assign()), sketch::written({sim::CreateArmy{ME}}));

    const ArmyId first = command::raise_army(game.world, ME);
    const ArmyId second = command::raise_army(game.world, ME);
    // Both armies are empty, and the earlier wins the tie. With one division in the first, the
    // second becomes the smallest.
    EXPECT_EQ(sketch::written(assign()), sketch::written({sim::AssignToArmy{ME, first, {free}}}));
    division(sketch::raise(game, ME, ProvinceId{0})).army = first;
    EXPECT_EQ(sketch::written(assign()), sketch::written({sim::AssignToArmy{ME, second, {free}}}));
    // Fills the second army to its limit of 24. The first then gets 22 more beside the one it has,
    // 23 in all, and so has the only place left.
    for (int i = 0; i < 24; ++i) {
        division(sketch::raise(game, ME, ProvinceId{0})).army = second;
    }
    for (int i = 0; i < 22; ++i) {
        division(sketch::raise(game, ME, ProvinceId{0})).army = first;
    }
    EXPECT_EQ(sketch::written(assign()), sketch::written({sim::AssignToArmy{ME, first, {free}}}));
    division(sketch::raise(game, ME, ProvinceId{0})).army = first;
    // Both armies hold 24 now, so a further one is asked for.
    EXPECT_EQ(sketch::written(assign()), sketch::written({sim::CreateArmy{ME}}));
}

TEST_F(Planning, MoreDivisionsThanAnArmyHoldsGoAnArmyfulADay) {
    const ArmyId army = command::raise_army(game.world, ME);
    std::vector<DivisionId> unassigned(30);
    for (DivisionId& id : unassigned) {
        id = sketch::raise(game, ME, ProvinceId{0});
    }
    Orders orders;
    assign_to_armies(situation(), country(), orders);
    // The divisions raised first go first. The other 6 of the 30 get no order in this call, not
    // even for a second army.
    unassigned.resize(24);
    EXPECT_EQ(sketch::written(orders), sketch::written({sim::AssignToArmy{ME, army, unassigned}}));

    // With room for none, nothing is done.
    game.content =
        sketch::base_with([](content::Content& content) { content.rules.divisions_per_army = 0; });
    // Emptied so that only the new call is judged. The 30 divisions still wait, but a new army
    // could take none of them either.
    orders.clear();
    assign_to_armies(situation(), country(), orders);
    EXPECT_THAT(orders, IsEmpty());
}

TEST_F(Planning, FactoriesFollowTheWeightsOfWhatCanBeMade) {
    game.content = sketch::base_with([](content::Content& content) {
        // Kinds 2 and 3 weigh nothing and have no factories, so no order is expected for them.
        const std::array<u32, 4> weights{3, 1, 0, 0};
        for (const EquipmentId kind : content.equipment.ids()) {
            content.equipment[kind].ai_weight = weights[kind.value];
        }
    });
    game.world.states[StateId{0}].military_factories = 10;
    country().economy.stockpile = {120, 0, 60, 0}; // 60 days of one factory of each
    Orders orders;
    plan_production(situation(), country(), orders);
    // Ten factories at 3 to 1 are 7.5 and 2.5. Whole shares of 7 and 2 leave one factory over,
    // with equal remainders, and the earlier kind gets it: 8 and 2.
    EXPECT_EQ(sketch::written(orders),
              sketch::written({sim::SetProduction{ME, EquipmentId{0}, 8},
                               sim::SetProduction{ME, EquipmentId{1}, 2}}));

    // Short of coal, the guns are no candidate: kind 0 gets all, and cuts come first.
    country().economy.stockpile = {120, 0, 59, 0};
    country().economy.lines[EquipmentId{0}].factories = 8;
    country().economy.lines[EquipmentId{1}].factories = 2;
    orders.clear();
    plan_production(situation(), country(), orders);
    // The lines move by a single factory although kind 0 is due all ten: 2 to 1 and 8 to 9. With
    // the cut first the sum goes from 10 to 9 and back to 10; the other way round it would reach
    // 11.
    EXPECT_EQ(sketch::written(orders),
              sketch::written({sim::SetProduction{ME, EquipmentId{1}, 1},
                               sim::SetProduction{ME, EquipmentId{0}, 9}}));
}

TEST_F(Planning, ConstructionBuildsMilitaryFactoriesInWarOrWithCiviliansToSpare) {
    const auto project = [&] {
        Orders orders;
        plan_construction(situation(), country(), orders);
        return orders;
    };
    game.world.states[StateId{0}].civilian_factories = 9; // of 11 slots
    EXPECT_EQ(
        sketch::written(project()),
        sketch::written({sim::QueueConstruction{ME, StateId{0}, content::ConstructionId{0}}}));
    // One civilian factory more tips the choice to the next kind of construction. A slot is still
    // free, 11 − 10 = 1, so it is not lack of room that decides.
    game.world.states[StateId{0}].civilian_factories = 10;
    EXPECT_EQ(
        sketch::written(project()),
        sketch::written({sim::QueueConstruction{ME, StateId{0}, content::ConstructionId{1}}}));

    // With no room for factories, it builds roads; with two projects queued, nothing.
    game.world.states[StateId{0}].civilian_factories = 11;
    EXPECT_EQ(
        sketch::written(project()),
        sketch::written({sim::QueueConstruction{ME, StateId{0}, content::ConstructionId{2}}}));
    // Put straight into the queue. Room for roads is unchanged since the last check, so only the
    // length of the queue can hold the country back.
    country().economy.construction.resize(2, {content::ConstructionId{2}, StateId{0}});
    EXPECT_THAT(project(), IsEmpty());
}

TEST_F(Planning, DefenceSharesTheDivisionsOverTheWarFront) {
    sketch::declare_war(game, ENEMY, ME);
    // Province 1 lies behind the front, so none of the five counts as being in place and each
    // needs an order.
    for (int i = 0; i < 5; ++i) {
        sketch::raise(game, ME, ProvinceId{1});
    }
    Orders orders;
    plan_defense(situation(), country(), orders);
    // Quotas of 5 × 4 / 12 with remainders of 8 each: the two lowest provinces get one more.
    EXPECT_THAT(targets(orders), ElementsAre(ProvinceId{3}, ProvinceId{3}, ProvinceId{4},
                                             ProvinceId{4}, ProvinceId{5}));

    for (int i = 0; i < 20; ++i) {
        sketch::raise(game, ME, ProvinceId{1});
    }
    orders.clear();
    plan_defense(situation(), country(), orders);
    // All 25 still stand in province 1, as the first orders were not carried out, yet only 12 are
    // told to move: one call sends no more.
    EXPECT_EQ(targets(orders).size(), 12U);
}

TEST_F(Planning, DefenceCountsWhoIsThereAndWhoIsOnTheWay) {
    sketch::declare_war(game, ENEMY, ME);
    sketch::raise(game, ME, ProvinceId{3});
    sketch::raise(game, ME, ProvinceId{3}); // beyond the quota of 3: free
    // Counts for province 5, where it is going. Three divisions make a quota of one each, so 4
    // alone is short and gets the spare one from 3.
    sketch::send(game, sketch::raise(game, ME, ProvinceId{0}), ProvinceId{5});
    Orders orders;
    plan_defense(situation(), country(), orders);
    EXPECT_THAT(targets(orders), ElementsAre(ProvinceId{4}));
}

class Attacks : public Planning {
protected:
    Orders attack_orders() {
        Orders orders;
        plan_attacks(situation(), country(), orders);
        return orders;
    }

    // Attacker and defender face each other across the border, 4 against 7. Their own copies of
    // the stats are changed, which gives round numbers that do not depend on the content's
    // templates.
    void SetUp() override {
        sketch::declare_war(game, ENEMY, ME);
        attacker = sketch::raise(game, ME, ProvinceId{4});
        division(attacker).template_.stats.attack = 3;
        defender = sketch::raise(game, ENEMY, ProvinceId{7});
        division(defender).template_.stats.attack = 0;
        division(defender).template_.stats.defense = 2;
    }

    // Ids are kept instead of references, because tests add and remove divisions after the set-up.
    DivisionId attacker;
    DivisionId defender;
};

TEST_F(Attacks, WantOddsOfThreeToTwoAfterTheTerrain) {
    // 2 × 3000 against 3 × 2000.
    EXPECT_EQ(sketch::written(attack_orders()),
              sketch::written({sim::MoveDivision{ME, attacker, ProvinceId{7}}}));
    // The defender now weighs about 2333, and 3 × 2333 = 6999 is more than 2 × 3000 = 6000.
    division(defender).template_.stats.attack = 1; // a third of 1000 more
    EXPECT_THAT(attack_orders(), IsEmpty());
    division(defender).template_.stats.attack = 0;
    // The odds were exactly enough in the open, so any shelter from the forest must spoil them.
    game.geo.provinces[ProvinceId{7}].terrain = geo::Terrain::Forest;
    EXPECT_THAT(attack_orders(), IsEmpty());
    // Terrain that shields more than all counts as all.
    game.content = sketch::base_with(
        [](content::Content& content) { content.terrain[geo::Terrain::Forest].defense = 2000; });
    // A defender without defence weighs nothing, so the attack must go ahead even when the terrain
    // takes all of its force. The shield must not push that force below zero.
    division(defender).template_.stats.defense = 0;
    EXPECT_EQ(sketch::written(attack_orders()),
              sketch::written({sim::MoveDivision{ME, attacker, ProvinceId{7}}}));
}

TEST_F(Attacks, NeedRestedDivisions) {
    // 2 × 3000 against 3 × 1000 leaves plenty to spare, so that organization alone decides, with
    // 700 as the lowest that will do.
    division(defender).template_.stats.defense = 1;
    division(attacker).organization = 699;
    EXPECT_THAT(attack_orders(), IsEmpty());
    division(attacker).organization = 700;
    EXPECT_EQ(attack_orders().size(), 1U);
}

TEST_F(Attacks, TakeEmptyLandButLeaveNoDoorOpen) {
    division(defender).template_.stats.defense = 10; // too strong to attack
    sketch::occupy(game, ProvinceId{5}, ENEMY);      // empty, next to the attacker
    // Province 5 is free to take, but the only division in 4 would leave it open to the defender
    // in 7.
    EXPECT_THAT(attack_orders(), IsEmpty());

    // A second division may go, and the better rested one does.
    const DivisionId second = sketch::raise(game, ME, ProvinceId{4});
    // Makes the second division the better rested, though the first comes earlier in the list.
    division(attacker).organization = 900;
    EXPECT_EQ(sketch::written(attack_orders()),
              sketch::written({sim::MoveDivision{ME, second, ProvinceId{5}}}));

    // Alone and with no enemy at the door, it goes.
    game.world.divisions.pop_back();
    // From 8 the defender no longer borders province 4, so nothing has to stay behind there.
    division(defender).location = ProvinceId{8};
    EXPECT_EQ(sketch::written(attack_orders()),
              sketch::written({sim::MoveDivision{ME, attacker, ProvinceId{5}}}));
}

TEST_F(Planning, WarComesFromAprilOnAgainstANeighbourOfLessThanHalfThePower) {
    play(ME);
    sketch::raise(game, ME, ProvinceId{4});
    sketch::raise(game, ME, ProvinceId{4});
    sketch::raise(game, ENEMY, ProvinceId{7});
    // Sets the date and the next draw for each call, so the order of the checks does not matter.
    // The generator must move in April even if no neighbour is weak enough, and must stand still
    // before.
    const auto declarations = [&](i32 month, bool lucky) {
        game.world.date = date::GameDate::create(1936, static_cast<u32>(month), 1, 0);
        game.world.rng = drawing(lucky, WAR_THRESHOLD);
        Orders orders;
        const rng::Rng before = game.world.rng;
        consider_war(situation(), country(), game.world.rng, orders);
        EXPECT_EQ(game.world.rng != before, month >= 4) << "draws from April on";
        return orders;
    };
    EXPECT_THAT(declarations(3, true), IsEmpty());
    // Two divisions against one: exactly twice, and so no prey.
    EXPECT_THAT(declarations(4, true), IsEmpty());
    // The third division raised is the enemy's. One point of strength less puts its country below
    // half of mine.
    division(DivisionId{2}).strength = 999;
    EXPECT_THAT(declarations(4, false), IsEmpty());
    EXPECT_EQ(sketch::written(declarations(4, true)),
              sketch::written({sim::DeclareWar{ME, ENEMY}}));
}

} // namespace
} // namespace sim::ai
