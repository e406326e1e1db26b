/*
 * Pins the exact numbers of the hourly battle rules, of recovery and reinforcement, and of
 * capitulation, on maps small enough to follow by hand. The battle tests raise divisions, send
 * them across the border, run an hour and read organisation, strength, movement and events back.
 * The other tests set the fields themselves and call the one rule directly. In the fixtures the
 * game is built before anything that is raised in it or refers to it, and SetUp then adds the wars
 * or the stocks.
 */
#include "rules/capitulation.hpp"
#include "rules/hourly.hpp"
#include "rules/recovery.hpp"
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace sim::war {
namespace {

using military::Division;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr CountryId ME{0};
constexpr CountryId ENEMY{1};

/// The worked example of the rules: one full infantry division against another.
class Battle : public testing::Test {
protected:
    std::vector<Event> hour() {
        return military::hourly(game.geo, *game.content, game.world).events;
    }

    Division& division(DivisionId id) { return sketch::division(game, id); }

    // The order alone fights nothing; the battle begins with the next hour. The order of the calls
    // matters, for the divisions raised first are the first to get a place at the front.
    DivisionId attack_from_home() {
        const DivisionId id = sketch::raise(game, ME, HOME);
        sketch::send(game, id, FRONT);
        return id;
    }

    /// The organisation and strength that a division has left.
    std::pair<u32, u32> state_of(DivisionId id) {
        return {division(id).organization, division(id).strength};
    }

    // 0 1 2
    // ~ 4 5, all but the first the enemy's.
    static constexpr ProvinceId HOME{0};
    // FRONT touches HOME, BEHIND and BELOW, so these three are what a beaten defender has to
    // choose from.
    static constexpr ProvinceId FRONT{1};
    static constexpr ProvinceId BEHIND{2};
    static constexpr ProvinceId BELOW{4};
    sim::Simulation game = sketch::build({.map = {"abb", "~bb"}, .countries = {"a", "b"}});
    // Raised after the game it needs and before any other enemy division, so it is the number 1
    // that the events name.
    DivisionId defender = sketch::raise(game, ENEMY, FRONT);

    void SetUp() override { sketch::declare_war(game, ENEMY, ME); }
};

// One hour costs the defender 7 organisation and 1 strength, the attacker 11 and 2. The march
// gathers its 800 during the fight, but the division stays in HOME as long as the front is
// defended.
TEST_F(Battle, WearsBothSidesDownAndHoldsTheAttackerAtTheBorder) {
    const DivisionId attacker = attack_from_home();
    EXPECT_THAT(hour(), IsEmpty());
    EXPECT_EQ(state_of(defender), std::pair(993U, 999U));
    EXPECT_EQ(state_of(attacker), std::pair(989U, 998U));
    EXPECT_EQ(division(attacker).location, HOME);
    EXPECT_EQ(division(attacker).movement->progress, 800U);
    EXPECT_THAT(game.world.battles, ElementsAre(war::Battle{FRONT, {attacker}, {defender}}));

    // It never gathers more than the step's cost while it waits.
    division(attacker).movement->progress = 9'900;
    // Another 800 would make 10'700; the progress stops at the cost of the step instead.
    hour();
    EXPECT_EQ(division(attacker).movement->progress, sketch::PLAINS_STEP);
    EXPECT_EQ(division(attacker).location, HOME);
}

TEST_F(Battle, TerrainShieldsTheDefendersOnly) {
    const DivisionId attacker = attack_from_home();
    const DivisionId other = sketch::raise(game, ENEMY, BELOW);
    const DivisionId mountaineer = sketch::raise(game, ME, ProvinceId{5});
    // The map gives province 5 to the enemy, so it changes hands to let the mountaineer attack
    // from ground of its own side.
    sketch::occupy(game, ProvinceId{5}, ME);
    sketch::send(game, mountaineer, BELOW);
    game.geo.provinces[FRONT].terrain = geo::Terrain::Hills;
    game.geo.provinces[BELOW].terrain = geo::Terrain::Mountains;
    hour();
    // Where plains cost a defender 7, hills cost 5 and mountains 3 with no loss of strength. The
    // two attackers lose the usual 11 and 2.
    EXPECT_EQ(state_of(defender), std::pair(995U, 999U));
    EXPECT_EQ(state_of(other), std::pair(997U, 1000U));
    EXPECT_EQ(state_of(attacker), std::pair(989U, 998U));
    EXPECT_EQ(state_of(mountaineer), std::pair(989U, 998U));
}

// A defence far beyond the whole shields the defender completely, who keeps all 1000, and does
// nothing more: the attacker still loses its 11.
TEST(TerrainDefense, AboveAllCountsAsAll) {
    sim::Simulation game = sketch::build({.map = {"ab"}, .countries = {"a", "b"}},
                                         sketch::base_with([](content::Content& content) {
                                             content.terrain[geo::Terrain::Plains].defense = 5000;
                                         }));
    sketch::declare_war(game, ENEMY, ME);
    const DivisionId defender = sketch::raise(game, ENEMY, ProvinceId{1});
    const DivisionId attacker = sketch::raise(game, ME, ProvinceId{0});
    sketch::send(game, attacker, ProvinceId{1});
    military::hourly(game.geo, *game.content, game.world);
    EXPECT_EQ(sketch::division(game, defender).organization, 1000U);
    EXPECT_EQ(sketch::division(game, attacker).organization, 989U);
}

// Two divisions fill 30 of the 40, and the third is listed in the battle but neither hits nor is
// hit. The defender's hits are split, so each attacker loses 5 in place of 11. The defender loses
// 15, more than twice the 7 that one attacker costs it, which fits adding the hits before rounding
// down.
TEST_F(Battle, OnlyWhatFitsTheFrontageFights) {
    const DivisionId first = attack_from_home();
    const DivisionId second = attack_from_home();
    const DivisionId reserve = attack_from_home(); // 15 + 15 + 15 > 40

    hour();
    EXPECT_EQ(state_of(defender), std::pair(985U, 997U));
    EXPECT_EQ(state_of(first), std::pair(995U, 999U));
    EXPECT_EQ(state_of(second), std::pair(995U, 999U));
    EXPECT_EQ(state_of(reserve), std::pair(1000U, 1000U)); // and it does not recover either
    EXPECT_THAT(game.world.battles,
                ElementsAre(war::Battle{FRONT, {first, second, reserve}, {defender}}));
}

// A width of 10 is less than the 15 of one division, so by width alone nobody could fight. The
// first is let in regardless, with the same losses on both sides as on a wide front, and the
// second stays out untouched.
TEST_F(Battle, TheFirstDivisionFightsHoweverNarrowTheFront) {
    game.content = sketch::base_with(
        [](content::Content& content) { content.terrain[geo::Terrain::Plains].width = 10; });
    const DivisionId first = attack_from_home();
    const DivisionId second = attack_from_home();
    hour();
    EXPECT_EQ(state_of(defender), std::pair(993U, 999U));
    EXPECT_EQ(state_of(first), std::pair(989U, 998U));
    EXPECT_EQ(state_of(second), std::pair(1000U, 1000U));
}

// The limit is strict: 99 ends the movement, while exactly 100 keeps it.
TEST_F(Battle, AnAttackerBelowAHundredStops) {
    const DivisionId spent = attack_from_home();
    const DivisionId tired = attack_from_home();
    division(spent).organization = 110; // 11 less is 99
    division(tired).organization = 111;
    division(defender).template_.stats.attack = 150; // so that each of the two takes 11
    hour();
    EXPECT_EQ(division(spent).organization, 99U);
    EXPECT_FALSE(division(spent).movement);
    EXPECT_EQ(division(tired).organization, 100U);
    EXPECT_TRUE(division(tired).movement);
}

TEST_F(Battle, BrokenDefendersFallBackToTheirFirstSafeNeighbour) {
    attack_from_home();
    // The usual loss of 7 leaves 98, below the hundred at which a defender breaks.
    division(defender).organization = 105;
    // The retreat has to drop this march, or the division would still be under way to BEHIND from
    // its new place.
    division(defender).movement = military::Movement{.path = {BEHIND}};
    // An enemy recruit in the first of its neighbours is enough to bar it.
    game.world.spawn_division(ME, sketch::INFANTRY, BEHIND, 100);
    EXPECT_THAT(hour(), IsEmpty());
    EXPECT_EQ(division(defender).location, BELOW);
    EXPECT_FALSE(division(defender).movement);
}

// HOME is the attacker's, so with BEHIND and BELOW occupied no neighbour is left. Province 5 is
// still the enemy's but does not touch FRONT, so it is no way out.
TEST_F(Battle, ADefenderWithNowhereToGoIsDestroyedWhereItStood) {
    attack_from_home();
    division(defender).organization = 105;
    sketch::occupy(game, BEHIND, ME);
    sketch::occupy(game, BELOW, ME);
    EXPECT_THAT(hour(),
                ElementsAre(Event{DivisionDestroyed{ENEMY, 1, "Infantry Division", FRONT}}));
    EXPECT_FALSE(game.world.division(defender));
}

// The strength of 1 falls to 0 in this hour's fight. The event names BEHIND and not FRONT, so the
// retreat comes before the removal of divisions without strength.
TEST_F(Battle, ADefenderThatFallsBackWithNoStrengthLeftIsLostThere) {
    attack_from_home();
    division(defender).organization = 105;
    division(defender).strength = 1;
    EXPECT_THAT(hour(),
                ElementsAre(Event{DivisionDestroyed{ENEMY, 1, "Infantry Division", BEHIND}}));
}

// The two in the fight share the hit, 3 each, and both end at 98, which is broken. The third
// stands outside the frontage with its organisation whole, and that is enough to keep all three in
// place. A rule that looked only at the fighting divisions would give the province up.
TEST_F(Battle, OneUnbrokenDefenderHoldsForAll) {
    attack_from_home();
    division(defender).organization = 101;
    const DivisionId second = sketch::raise(game, ENEMY, FRONT);
    division(second).organization = 101;
    const DivisionId reserve = sketch::raise(game, ENEMY, FRONT); // beyond the frontage
    hour();
    EXPECT_EQ(division(defender).organization, 98U);
    EXPECT_EQ(division(second).organization, 98U);
    EXPECT_EQ(division(reserve).organization, 1000U);
    for (const DivisionId id : {defender, second, reserve}) {
        EXPECT_EQ(division(id).location, FRONT);
    }
}

// A division in training does not count as a defender, so no battle starts and the attacker walks
// in. At 800 an hour, 13 hours make 10'400, enough for the step.
TEST_F(Battle, RecruitsAndCountriesAtPeaceDoNotDefend) {
    division(defender).training = 100;
    const DivisionId attacker = attack_from_home();
    sketch::run_hours(game, 13);
    EXPECT_EQ(division(attacker).location, FRONT);
    EXPECT_THAT(game.world.battles, IsEmpty());
}

// The standing rows fit 4 times the supply over 1000, rounded down: 600 gives 2.4 and so 2, 250
// gives exactly 1, 249 gives 0.996 and so 0. Supply beyond 1000 counts as 1000, as the row with
// 5000 shows. A planning bonus of 1300 makes 5.2 and so 5.
TEST(Recover, GoesBySupplyAndRestAndThePlanningBonus) {
    // supply, marching, planning bonus, organisation gained
    for (const auto& [supply, marching, planning, gain] :
         std::vector<std::tuple<u32, bool, u32, u32>>{{1000, false, 1000, 4},
                                                      {1000, true, 1000, 1},
                                                      {600, false, 1000, 2},
                                                      {600, true, 1000, 1},
                                                      {400, true, 1000, 0},
                                                      {250, false, 1000, 1},
                                                      {249, false, 1000, 0},
                                                      {1000, false, 1300, 5},
                                                      {5000, false, 1000, 4}}) {
        Division division{.organization = 500, .supply = supply};
        division.bonus.planning = planning;
        // Having a movement is what marks a division as marching; it needs no progress.
        if (marching) {
            division.movement = military::Movement{.path = {ProvinceId{1}}};
        }
        recover(division);
        EXPECT_EQ(division.organization, 500 + gain)
            << supply << ' ' << marching << ' ' << planning;
    }
    // The gain is cut off at 1000 and not carried past it.
    Division rested{.organization = 998};
    recover(rested);
    EXPECT_EQ(rested.organization, 1000U);
}

class Reinforce : public testing::Test {
protected:
    Division& division(DivisionId id) { return sketch::division(game, id); }

    sim::Simulation game = sketch::build({.map = {"a"}, .countries = {"a"}});
    // Refers into the game, so it has to be declared after it, and it holds only while the
    // countries stay where they are in memory.
    world::Country& me = game.world.countries[ME];
    DivisionId first = sketch::raise(game, ME, ProvinceId{0});

    // The stocks are ample, so that a refill is held back only by its daily limit or by supply; a
    // test of shortage lowers one of them.
    void SetUp() override {
        me.military.manpower = 1'000'000;
        me.economy.equipment = {1000, 1000, 0, 0};
    }
};

// The missing 32 permille cost 32 * 6500 / 1000 = 208 men. Equipment is rounded down to whole
// pieces: 19 of the first kind go, and the artillery's share is less than one piece and costs
// nothing.
TEST_F(Reinforce, RefillsAtMostFiftyADayAndPaysForItRoundedDown) {
    division(first).strength = 968;
    reinforce(game.world);
    EXPECT_EQ(division(first).strength, 1000U);
    EXPECT_EQ(me.military.manpower, 1'000'000U - 208);
    EXPECT_THAT(me.economy.equipment, ElementsAre(1000 - 19, 1000, 0, 0));

    division(first).strength = 100;
    reinforce(game.world);
    EXPECT_EQ(division(first).strength, 150U);
    // Half the supply halves the limit of the day from 50 to 25.
    division(first).supply = 500;
    reinforce(game.world);
    EXPECT_EQ(division(first).strength, 175U);
}

TEST_F(Reinforce, GivesWhatTheStockAllowsToTheFirstDivisionsFirst) {
    const DivisionId second = sketch::raise(game, ME, ProvinceId{0});
    division(first).strength = 900;
    division(second).strength = 900;
    // The first division takes its full 325 men; the stock is not shared out evenly. One permille
    // takes 6.5 men, so the 6 left over buy the second nothing and stay in stock.
    me.military.manpower = 325 + 6; // 50 permille of 6500 men, and 6 over

    reinforce(game.world);
    EXPECT_EQ(division(first).strength, 950U);
    EXPECT_EQ(division(second).strength, 900U);
    EXPECT_EQ(me.military.manpower, 6U);
}

// One kind that is missing stops the whole refill, however much there is of the rest. Then the
// stock is full again, and being listed in a battle is all that holds the refill back.
TEST_F(Reinforce, NeedsEveryKindOfEquipmentAndNoBattle) {
    division(first).strength = 900;
    me.economy.equipment[content::EquipmentId{1}] = 0; // no artillery at all
    reinforce(game.world);
    EXPECT_EQ(division(first).strength, 900U);

    me.economy.equipment[content::EquipmentId{1}] = 1000;
    game.world.battles.push_back({ProvinceId{0}, {}, {first}});
    reinforce(game.world);
    EXPECT_EQ(division(first).strength, 900U);
}

/// A country of eight provinces between two occupiers and a fourth country.
class Capitulation : public testing::Test {
protected:
    static constexpr CountryId LOSER{0};
    static constexpr CountryId FIRST{1};
    static constexpr CountryId SECOND{2};
    static constexpr CountryId OTHER{3};

    // Changes who holds the provinces, not who owns them; with no occupier, nobody holds them.
    void occupy(std::initializer_list<u32> provinces, std::optional<CountryId> occupier) {
        for (const u32 province : provinces) {
            game.world.provinces[ProvinceId{province}].controller = occupier;
        }
    }

    std::vector<std::optional<CountryId>> owners() const {
        std::vector<std::optional<CountryId>> result;
        for (const world::ProvinceState& province : game.world.provinces) {
            result.push_back(province.owner);
        }
        return result;
    }

    std::vector<Event> check() { return check_capitulations(game.world); }

    // 0 1 2 3
    // 4 5 6 7
    // 8 9 A B, of the first and second occupier and another country.
    sim::Simulation game =
        sketch::build({.map = {"aaaa", "aaaa", "bbcd"}, .countries = {"a", "b", "c", "d"}});

    // LOSER is named second in one war and first in the other, so both sides of a war have to
    // count. The war between FIRST and OTHER does not concern it and must outlast its fall.
    void SetUp() override {
        sketch::declare_war(game, FIRST, LOSER);
        sketch::declare_war(game, FIRST, OTHER);
        sketch::declare_war(game, LOSER, SECOND);
    }
};

// LOSER holds one of its eight provinces, less than a quarter, and falls. The occupiers hold three
// each, and the tie goes to FIRST. It gets province 0, which LOSER still held, and 7, which nobody
// did. Province 9 was its own and comes back to it.
TEST_F(Capitulation, GivesTheLandToItsOccupiersAndTheRestToTheChiefOne) {
    occupy({1, 2, 3}, FIRST);
    occupy({4, 5, 6}, SECOND);
    occupy({7}, std::nullopt);
    occupy({9}, LOSER);
    sketch::raise(game, LOSER, ProvinceId{0});
    const DivisionId survivor = sketch::raise(game, FIRST, ProvinceId{8});
    game.world.countries[LOSER].economy.construction.push_back({});

    EXPECT_THAT(check(), ElementsAre(Event{Capitulated{LOSER, FIRST}}));
    EXPECT_THAT(owners(), ElementsAre(FIRST, FIRST, FIRST, FIRST, SECOND, SECOND, SECOND, FIRST,
                                      FIRST, FIRST, SECOND, OTHER));
    for (const world::ProvinceState& province : game.world.provinces) {
        EXPECT_EQ(province.controller, province.owner);
    }
    const world::Country& loser = game.world.countries[LOSER];
    EXPECT_FALSE(loser.alive);
    EXPECT_TRUE(loser.economy.construction.empty());
    ASSERT_EQ(game.world.divisions.size(), 1U);
    EXPECT_EQ(game.world.divisions.front().id, survivor);
    EXPECT_THAT(game.world.wars, ElementsAre(War{FIRST, OTHER, game.world.date}));
}

TEST_F(Capitulation, ComesBelowAQuarterOrHalfWithoutTheCapital) {
    // LOSER keeps the capital, province 0, and province 7: two of eight provinces with equal
    // population.
    occupy({1, 2, 3, 4, 5, 6}, FIRST);
    EXPECT_THAT(check(), IsEmpty()); // a quarter exactly

    // One person less lowers the part held and the whole alike, but weighs more on the part: with
    // p in each province, 2p - 1 of 8p - 1 is just below a quarter.
    game.world.provinces[ProvinceId{7}].population -= 1;
    EXPECT_THAT(check(), ElementsAre(Event{Capitulated{LOSER, FIRST}}));
}

TEST_F(Capitulation, WithoutTheCapitalComesBelowHalf) {
    // Without province 0, the capital, the limit rises to a half, which provinces 4 to 7 just
    // reach.
    occupy({0, 1, 2, 3}, FIRST);
    EXPECT_THAT(check(), IsEmpty()); // half exactly
    game.world.provinces[ProvinceId{7}].population -= 1;
    EXPECT_THAT(check(), ElementsAre(Event{Capitulated{LOSER, FIRST}}));
}

// Losing the land is not enough. First nobody holds the seven provinces, so there is no occupier
// to give them to; then FIRST holds them, but without a war.
TEST_F(Capitulation, NeedsAWarAndAnOccupier) {
    occupy({1, 2, 3, 4, 5, 6, 7}, std::nullopt);
    EXPECT_THAT(check(), IsEmpty());
    game.world.wars.clear();
    occupy({1, 2, 3, 4, 5, 6, 7}, FIRST);
    EXPECT_THAT(check(), IsEmpty());
    EXPECT_TRUE(game.world.countries[LOSER].alive);
}

} // namespace
} // namespace sim::war
