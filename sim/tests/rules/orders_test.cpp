/*
 * Gives orders to one small world and checks which are refused, with what message, and what the
 * accepted ones change. world_of_orders builds the world with fixed ids that the constants below
 * name, so those constants and the order of its calls must change together. Refused runs a table
 * of orders that must leave world and report untouched. The Orders tests apply accepted orders,
 * often several in a row on the same world, and look at the records afterwards. One order there,
 * AssignToArmy, may be refused after part of it has been done.
 */
#include "rules/command.hpp"
#include "rules/economy.hpp"
#include "rules/order_executor.hpp"
#include "sketch.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace sim::sim {
namespace {

using content::ConstructionId;
using content::EquipmentId;
using military::TemplateIndex;
using sketch::apply;
using sketch::build;
using testing::ElementsAre;

// These ids are positions in the country list of world_of_orders: "a" is 0, "b" is 1, the empty
// entry 2 and "c" 3.
constexpr CountryId ME{0};
constexpr CountryId ENEMY{1}; ///< at war with me, by its own declaration
// Has an entry in the country list but no state, so it exists without being alive. That separates
// "country no longer exists" from "no such country".
constexpr CountryId DEAD{2};
constexpr CountryId NEUTRAL{3};
// Beyond the four countries of the world, so looking it up must fail.
constexpr CountryId NOBODY{9};

// Provinces of the sketch below.
constexpr ProvinceId HOME{0};     ///< my capital, the seat of my state
constexpr ProvinceId OCCUPIED{1}; ///< mine, held by the enemy
constexpr ProvinceId ENEMY_LAND{2};
constexpr ProvinceId SEA{3};
// Because the seat of the neutral's state is in enemy hands, the whole state counts as occupied,
// and the neutral may not build there although it still holds NEUTRAL_LAND.
constexpr ProvinceId NEUTRAL_SEAT{4}; ///< held by the enemy
constexpr ProvinceId NEUTRAL_LAND{5};
// Its state "d" is listed under no country, so it is land that has neither owner nor holder.
constexpr ProvinceId NO_MANS_LAND{6};
constexpr ProvinceId NOWHERE{99};

// Records that the world below starts with.
constexpr DivisionId READY{0};
// Division ids are given out in the order of raising, across all countries: the third division
// gets 2 although it is the enemy's first.
constexpr DivisionId RECRUIT{1}; ///< still in training
constexpr DivisionId FOREIGN{2};
constexpr ArmyId MY_ARMY{0};
constexpr ArmyId FOREIGN_ARMY{1};
constexpr CommanderId MY_COMMANDER{0};
constexpr CommanderId FOREIGN_COMMANDER{1};

// One of the two already works on equipment 1, so asking for 2 on equipment 0 makes 3 and is
// refused. Asking for 0xFFFF'FFFF must be refused as well, although adding that 1 in 32 bits would
// wrap to 0.
constexpr u32 MY_MILITARY_FACTORIES = 2;

// Builds a new world for each test, so no test sees what another has changed. The calls that raise
// divisions, armies and commanders must keep their order, since the ids named above come from it.
Simulation world_of_orders() {
    Simulation game = build({.map = {"aab~", "ccd~"}, .countries = {"a", "b", "", "c"}});
    world::WorldState& world = game.world;
    // The enemy is the one who declares, so the case DeclareWarBack shows that a war counts in
    // both directions.
    sketch::declare_war(game, ENEMY, ME);
    sketch::occupy(game, OCCUPIED, ENEMY);
    sketch::occupy(game, NEUTRAL_SEAT, ENEMY);
    world.states[StateId{0}].military_factories = MY_MILITARY_FACTORIES;
    world.countries[ME].economy.lines[EquipmentId{1}].factories = 1;
    // One amount serves two refusals: recruiting infantry fails for want of men, while an armored
    // division gets past that test and fails for want of equipment.
    world.countries[ME].military.manpower = 5000; // an armored division's, not an infantry one's

    sketch::raise(game, ME, HOME);
    // The 720 is the training still to be done. It keeps this division from being moved, while the
    // one raised above is ready at once.
    world.spawn_division(ME, sketch::INFANTRY, HOME, 720);
    sketch::raise(game, ENEMY, ENEMY_LAND);
    // Armies come before commanders, because a new army takes a free commander. This way both
    // armies start without one and both commanders start free, which the tests of CreateArmy and
    // AssignCommander count on.
    command::raise_army(world, ME);
    command::raise_army(world, ENEMY);
    command::commission(world, ME);
    command::commission(world, ENEMY);
    return game;
}

// One case of the table. The name becomes the last part of the test's name, so it must be unique
// and made of letters, digits or underscores. The message is only a view, which holds because each
// case gives a string literal.
struct Refusal {
    std::string name;
    Command order;
    std::string_view message;
};

// Most cases break several rules at once to show which is tested first. SetProductionOfTheDead
// also names equipment 99, so its message proves that the country is looked at before the
// equipment. Moving two tests within a rule changes the message and fails such a case.
class Refused : public testing::TestWithParam<Refusal> {};

// Compares the whole world with a copy made before the order, so a change to any record is caught,
// also one that the order has nothing to do with.
TEST_P(Refused, WithItsMessageAndNoChange) {
    Simulation game = world_of_orders();
    const world::WorldState before = game.world;
    TickReport report;
    const Verdict verdict = game.apply(GetParam().order, report);
    // Stops the test here if the order was accepted, since there would be no error to read below.
    ASSERT_FALSE(verdict);
    EXPECT_EQ(verdict.error(), GetParam().message);
    EXPECT_EQ(game.world, before);
    EXPECT_TRUE(report.events.empty());
    EXPECT_FALSE(report.borders_changed);
}

// Fills in the two counts that these tests leave at zero. All four must be there: a list of three
// is refused as not matching the content, before its sum is looked at. battalions(20, 1) makes 21,
// one above the limit.
content::BattalionCounts battalions(u8 infantry, u8 artillery = 0) {
    return {infantry, artillery, 0, 0};
}

// For each kind, its tests in the order they are made: each case passes those before it.
INSTANTIATE_TEST_SUITE_P(
    Orders, Refused,
    testing::Values(
        Refusal{"SetOwnerOfNoProvince", SetOwner{NOWHERE, NOBODY}, "no such province"},
        Refusal{"SetOwnerOfSea", SetOwner{SEA, NOBODY}, "sea provinces cannot be owned"},
        Refusal{"SetOwnerToNoCountry", SetOwner{HOME, NOBODY}, "no such country"},

        Refusal{"SetProductionOfNoCountry", SetProduction{NOBODY, EquipmentId{99}, 0},
                "no such country"},
        Refusal{"SetProductionOfTheDead", SetProduction{DEAD, EquipmentId{99}, 0},
                "country no longer exists"},
        Refusal{"SetProductionOfNoEquipment", SetProduction{ME, EquipmentId{4}, 0},
                "no such equipment"},
        Refusal{"SetProductionBeyondTheFactories", SetProduction{ME, EquipmentId{0}, 2},
                "not enough military factories"},
        Refusal{"SetProductionOfAllFactories", SetProduction{ME, EquipmentId{0}, 0xFFFF'FFFF},
                "not enough military factories"},

        Refusal{"QueueConstructionOfNoCountry",
                QueueConstruction{NOBODY, StateId{99}, ConstructionId{99}}, "no such country"},
        Refusal{"QueueConstructionOfTheDead",
                QueueConstruction{DEAD, StateId{99}, ConstructionId{99}},
                "country no longer exists"},
        Refusal{"QueueConstructionInNoState",
                QueueConstruction{ME, StateId{99}, ConstructionId{99}}, "no such state"},
        Refusal{"QueueConstructionOfNothing", QueueConstruction{ME, StateId{0}, ConstructionId{3}},
                "no such construction"},
        Refusal{"QueueConstructionAbroad", QueueConstruction{ME, StateId{1}, ConstructionId{0}},
                "state is not owned by this country"},
        Refusal{"QueueConstructionUnderOccupation",
                QueueConstruction{NEUTRAL, StateId{2}, ConstructionId{0}}, "state is occupied"},

        Refusal{"CancelConstructionOfNoCountry", CancelConstruction{NOBODY, 0}, "no such country"},
        Refusal{"CancelConstructionOfTheDead", CancelConstruction{DEAD, 0},
                "country no longer exists"},
        Refusal{"CancelConstructionOfNoProject", CancelConstruction{ME, 0},
                "no such construction project"},

        Refusal{"SetTemplateOfNoCountry", SetTemplate{NOBODY, {}, "", {}}, "no such country"},
        Refusal{"SetTemplateOfTheDead", SetTemplate{DEAD, {}, "", {}}, "country no longer exists"},
        Refusal{"SetTemplateOfOtherContent",
                SetTemplate{ME, {}, "", content::BattalionCounts{1, 0, 0}},
                "template does not match the loaded content"},
        Refusal{"SetTemplateWithoutBattalions", SetTemplate{ME, {}, "", battalions(0)},
                "template needs 1 to 20 battalions"},
        Refusal{"SetTemplateOfTwentyOne", SetTemplate{ME, {}, "", battalions(20, 1)},
                "template needs 1 to 20 battalions"},
        Refusal{"SetTemplateWithoutName", SetTemplate{ME, {}, " \t\u00A0\u3000", battalions(1)},
                "template needs a name"},
        Refusal{"SetTemplateWithoutNameOrPlace",
                SetTemplate{ME, TemplateIndex{99}, "", battalions(1)}, "template needs a name"},
        Refusal{"SetTemplateInNoPlace", SetTemplate{ME, TemplateIndex{3}, "Guards", battalions(1)},
                "no such template"},

        Refusal{"RecruitDivisionOfNoCountry", RecruitDivision{NOBODY, TemplateIndex{99}, NOWHERE},
                "no such country"},
        Refusal{"RecruitDivisionOfTheDead", RecruitDivision{DEAD, TemplateIndex{99}, NOWHERE},
                "country no longer exists"},
        Refusal{"RecruitDivisionNowhere", RecruitDivision{ME, TemplateIndex{99}, NOWHERE},
                "no such province"},
        Refusal{"RecruitDivisionUnderOccupation", RecruitDivision{ME, TemplateIndex{99}, OCCUPIED},
                "divisions must be raised in own land provinces"},
        Refusal{"RecruitDivisionAbroad", RecruitDivision{ME, TemplateIndex{99}, ENEMY_LAND},
                "divisions must be raised in own land provinces"},
        Refusal{"RecruitDivisionAtSea", RecruitDivision{ME, TemplateIndex{99}, SEA},
                "divisions must be raised in own land provinces"},
        Refusal{"RecruitDivisionOfNoTemplate", RecruitDivision{ME, TemplateIndex{3}, HOME},
                "no such template"},
        Refusal{"RecruitDivisionWithoutMen", RecruitDivision{ME, sketch::INFANTRY, HOME},
                "not enough manpower"},
        Refusal{"RecruitDivisionWithoutArms", RecruitDivision{ME, sketch::ARMORED, HOME},
                "not enough equipment"},

        Refusal{"MoveDivisionOfNoCountry", MoveDivision{NOBODY, DivisionId{99}, NOWHERE},
                "no such division"},
        Refusal{"MoveDivisionOfNoDivision", MoveDivision{ME, DivisionId{99}, NOWHERE},
                "no such division"},
        Refusal{"MoveDivisionOfAnother", MoveDivision{ME, FOREIGN, NOWHERE},
                "division belongs to another country"},
        Refusal{"MoveDivisionInTraining", MoveDivision{ME, RECRUIT, NOWHERE},
                "division is still training"},
        Refusal{"MoveDivisionNowhere", MoveDivision{ME, READY, NOWHERE}, "no such province"},
        Refusal{"MoveDivisionWhereItIs", MoveDivision{ME, READY, HOME}, "no path to target"},
        Refusal{"MoveDivisionToSea", MoveDivision{ME, READY, SEA}, "no path to target"},
        Refusal{"MoveDivisionToNoMansLand", MoveDivision{ME, READY, NO_MANS_LAND},
                "no path to target"},
        Refusal{"MoveDivisionToNeutralLand", MoveDivision{ME, READY, NEUTRAL_LAND},
                "no path to target"},

        Refusal{"StopDivisionOfNoDivision", StopDivision{ME, DivisionId{99}}, "no such division"},
        Refusal{"StopDivisionOfAnother", StopDivision{ME, FOREIGN},
                "division belongs to another country"},

        Refusal{"DeclareWarOfNoCountry", DeclareWar{NOBODY, NOBODY}, "no such country"},
        Refusal{"DeclareWarOfTheDeadOnItself", DeclareWar{DEAD, DEAD}, "country no longer exists"},
        Refusal{"DeclareWarOnNoCountry", DeclareWar{ME, NOBODY}, "no such country"},
        Refusal{"DeclareWarOnTheDead", DeclareWar{ME, DEAD}, "country no longer exists"},
        Refusal{"DeclareWarOnItself", DeclareWar{ME, ME}, "cannot declare war on yourself"},
        Refusal{"DeclareWarBack", DeclareWar{ME, ENEMY}, "already at war"},

        Refusal{"SetAiOfNoCountry", SetAi{NOBODY, true}, "no such country"},

        Refusal{"CreateArmyOfNoCountry", CreateArmy{NOBODY}, "no such country"},
        Refusal{"CreateArmyOfTheDead", CreateArmy{DEAD}, "country no longer exists"},

        Refusal{"DisbandArmyOfNoCountry", DisbandArmy{NOBODY, ArmyId{99}}, "no such country"},
        Refusal{"DisbandArmyOfTheDead", DisbandArmy{DEAD, ArmyId{99}}, "country no longer exists"},
        Refusal{"DisbandArmyOfNoArmy", DisbandArmy{ME, ArmyId{99}}, "no such army"},
        Refusal{"DisbandArmyOfAnother", DisbandArmy{ME, FOREIGN_ARMY},
                "army belongs to another country"},

        Refusal{"AssignToArmyOfNoCountry", AssignToArmy{NOBODY, ArmyId{99}, {}}, "no such country"},
        Refusal{"AssignToArmyOfTheDead", AssignToArmy{DEAD, ArmyId{99}, {}},
                "country no longer exists"},
        Refusal{"AssignToNoArmy", AssignToArmy{ME, ArmyId{99}, {}}, "no such army"},
        Refusal{"AssignToAnothersArmy", AssignToArmy{ME, FOREIGN_ARMY, {}},
                "army belongs to another country"},
        Refusal{"AssignNoDivisionToArmy", AssignToArmy{ME, MY_ARMY, {DivisionId{99}}},
                "no such division"},
        Refusal{"AssignAnothersDivisionToArmy", AssignToArmy{ME, MY_ARMY, {FOREIGN}},
                "division belongs to another country"},
        Refusal{"TakeNoDivisionOutOfArmies", AssignToArmy{NOBODY, {}, {DivisionId{99}}},
                "no such division"},
        Refusal{"TakeAnothersDivisionOutOfArmies", AssignToArmy{ME, {}, {FOREIGN}},
                "division belongs to another country"},

        Refusal{"AssignCommanderOfNoCountry", AssignCommander{NOBODY, ArmyId{99}, {}},
                "no such country"},
        Refusal{"AssignCommanderOfTheDead", AssignCommander{DEAD, ArmyId{99}, {}},
                "country no longer exists"},
        Refusal{"AssignCommanderToNoArmy", AssignCommander{ME, ArmyId{99}, CommanderId{99}},
                "no such army"},
        Refusal{"AssignCommanderToAnothersArmy", AssignCommander{ME, FOREIGN_ARMY, CommanderId{99}},
                "army belongs to another country"},
        Refusal{"AssignNoCommander", AssignCommander{ME, MY_ARMY, CommanderId{99}},
                "no such commander"},
        Refusal{"AssignAnothersCommander", AssignCommander{ME, MY_ARMY, FOREIGN_COMMANDER},
                "commander serves another country"}),
    [](const testing::TestParamInfo<Refusal>& refusal) { return refusal.param.name; });

class Orders : public testing::Test {
protected:
    // Hides the free apply of the sketch within these tests and passes the same report with each
    // order of a test. The SetTemplate test outside this fixture uses the free one.
    Verdict apply(const Command& order) { return game.apply(order, report); }

    // Refers into the live world, so a reference kept by a test shows what later orders change.
    world::Country& country(CountryId id) { return game.world.countries[id]; }

    Simulation game = world_of_orders();
    TickReport report;
};

TEST_F(Orders, SetOwnerEndsAndRevivesCountries) {
    // A country without land is no obstacle here: getting its first province brings it to life,
    // and control comes along with ownership.
    ASSERT_TRUE(apply(SetOwner{NO_MANS_LAND, DEAD}));
    EXPECT_TRUE(country(DEAD).alive);
    EXPECT_EQ(game.world.provinces[NO_MANS_LAND].controller, DEAD);
    EXPECT_TRUE(report.borders_changed);

    ASSERT_TRUE(apply(SetOwner{NO_MANS_LAND, NEUTRAL}));
    // That was its only province, so losing it ends the country within the same order.
    EXPECT_FALSE(country(DEAD).alive);
    EXPECT_TRUE(country(NEUTRAL).alive);

    // An order for a dead country's land is no order of that country.
    ASSERT_TRUE(apply(SetOwner{NO_MANS_LAND, DEAD}));
    EXPECT_TRUE(country(DEAD).alive);
}

TEST_F(Orders, SetOwnerToTheOwnerEndsAnOccupationQuietly) {
    ASSERT_TRUE(apply(SetOwner{OCCUPIED, ME}));
    EXPECT_EQ(game.world.provinces[OCCUPIED].controller, ME);
    EXPECT_EQ(game.world.provinces[OCCUPIED].owner, ME);
    // Control passed from the enemy back to me, but the owner stayed the same, and this order
    // reports changed borders only for a new owner.
    EXPECT_FALSE(report.borders_changed);
}

TEST_F(Orders, SetProductionMayUseEveryFactory) {
    // Equipment 1 holds one factory from the start, so this takes the last free one: 1 + 1 = 2.
    ASSERT_TRUE(apply(SetProduction{ME, EquipmentId{0}, MY_MILITARY_FACTORIES - 1}));
    EXPECT_EQ(country(ME).economy.lines[EquipmentId{0}].factories, MY_MILITARY_FACTORIES - 1);
    // Factories that another line gives up count for the line that is set.
    ASSERT_TRUE(apply(SetProduction{ME, EquipmentId{1}, 0}));
    // The new number replaces the line's own old one and is not added to it: 0 + 2 = 2 fits, while
    // 1 + 2 = 3 would not.
    ASSERT_TRUE(apply(SetProduction{ME, EquipmentId{0}, MY_MILITARY_FACTORIES}));
}

TEST_F(Orders, SetProductionCountsWhatIsHeldAfterAChangeOfOwner) {
    // As the day's orders are applied: with the states held as they begin.
    const Groups<CountryId, StateId> held = economy::held_states_by_country(game.geo, game.world);
    // The executor needs a place to remember routes in, even though no division moves in this
    // test.
    military::PathFinder::Memory routes;
    OrderExecutor executor(game.geo, *game.content, game.world, report, routes, &held);
    // Both factories are mine at this point, so the full number is accepted.
    ASSERT_TRUE(executor.apply(SetProduction{ME, EquipmentId{1}, MY_MILITARY_FACTORIES}));
    ASSERT_TRUE(executor.apply(SetOwner{HOME, NEUTRAL}));
    const Verdict verdict = executor.apply(SetProduction{ME, EquipmentId{1}, 1});
    ASSERT_FALSE(verdict);
    EXPECT_EQ(verdict.error(), "not enough military factories");
}

TEST_F(Orders, QueueAndCancelConstruction) {
    ASSERT_TRUE(apply(QueueConstruction{ME, StateId{0}, ConstructionId{0}}));
    ASSERT_TRUE(apply(QueueConstruction{ME, StateId{0}, ConstructionId{2}}));
    ASSERT_TRUE(apply(QueueConstruction{ME, StateId{0}, ConstructionId{1}}));
    auto& queue = country(ME).economy.construction;
    // Marks the middle project, so that the check below can tell whether progress moves along with
    // its project or stays at its place in the queue.
    queue[1].progress = 500;

    // The order names a place in the queue, not a project. The projects behind it move up by one
    // and keep their order, so places noted earlier are out of date.
    ASSERT_TRUE(apply(CancelConstruction{ME, 0}));
    EXPECT_THAT(queue, ElementsAre(economy::ConstructionProject{ConstructionId{2}, StateId{0}, 500},
                                   economy::ConstructionProject{ConstructionId{1}, StateId{0}, 0}));
    // Place 2 was valid before the cancellation; now only 0 and 1 are left.
    EXPECT_EQ(apply(CancelConstruction{ME, 2}).error(), "no such construction project");
}

TEST_F(Orders, SetTemplateAddsAndReplacesButRaisedDivisionsKeepTheirs) {
    const military::Template before = sketch::division(game, READY).template_;
    // Without an index the template is added at the end; with one, as in the next order, it
    // replaces what stands there.
    ASSERT_TRUE(apply(SetTemplate{ME, {}, "  Guards ", battalions(9, 1)}));
    ASSERT_TRUE(apply(SetTemplate{ME, sketch::INFANTRY, "Line", battalions(20)}));

    const auto& templates = country(ME).military.templates;
    ASSERT_EQ(templates.size(), 4U);
    // Blanks matter only for the test that there is a name at all. A name of nothing but blanks is
    // refused, and that includes no-break and ideographic spaces.
    EXPECT_EQ(templates[TemplateIndex{3}].name, "  Guards "); // kept as given
    EXPECT_EQ(templates[TemplateIndex{3}].role, content::TemplateRole::Custom);
    // 9 × 1000 + 1 × 500 men: the stats are worked out from the battalions when the order is
    // applied.
    EXPECT_EQ(templates[TemplateIndex{3}].stats.manpower, 9500U);
    EXPECT_EQ(templates[sketch::INFANTRY].name, "Line");
    EXPECT_EQ(templates[sketch::INFANTRY].stats.manpower, 20'000U);
    // A division carries its own copy of the template, so replacing the country's template changes
    // only divisions raised later.
    EXPECT_EQ(sketch::division(game, READY).template_, before);
}

TEST(SetTemplate, TakesItsLimitFromTheContentButNotItsText) {
    Simulation game = build({.map = {"a"}, .countries = {"a"}},
                            sketch::base_with([](auto& data) { data.rules.max_battalions = 30; }));
    // The limit itself is still allowed: 29 + 1 = 30 passes, and 30 + 1 = 31 does not.
    EXPECT_TRUE(apply(game, SetTemplate{ME, {}, "Corps", battalions(29, 1)}));
    EXPECT_EQ(apply(game, SetTemplate{ME, {}, "Corps", battalions(30, 1)}).error(),
              "template needs 1 to 20 battalions");
}

TEST_F(Orders, RecruitDivisionPaysAllItHasAndRaisesARecruit) {
    world::Country& me = country(ME);
    const military::TemplateStats& cost = me.military.templates[sketch::ARMORED].stats;
    // Stocks are set to exactly the price, which shows that having just enough suffices and that
    // the full price is paid: both must end at 0.
    me.economy.equipment = cost.equipment;
    me.military.manpower = cost.manpower;

    ASSERT_TRUE(apply(RecruitDivision{ME, sketch::ARMORED, HOME}));
    EXPECT_EQ(me.military.manpower, 0U);
    EXPECT_THAT(me.economy.equipment, testing::Each(0U));

    const military::Division& recruit = game.world.divisions.back();
    EXPECT_EQ(recruit.id, DivisionId{3});
    // The id counts the divisions of all countries from 0, the number only mine from 1. The
    // enemy's division in between moves the id on but not the number.
    EXPECT_EQ(recruit.number, 3U); // my third, whatever others raised
    EXPECT_EQ(recruit.training, game.content->rules.training_hours);
    EXPECT_EQ(recruit.template_, me.military.templates[sketch::ARMORED]);
    EXPECT_EQ(game.world.next_division, 4U);
}

TEST_F(Orders, MoveDivisionReplacesTheRouteAndStopDivisionEndsIt) {
    ASSERT_TRUE(apply(MoveDivision{ME, READY, ENEMY_LAND}));
    // This reference stays good through the orders below, as none of them adds or removes a
    // division.
    military::Division& ready = sketch::division(game, READY);
    ASSERT_TRUE(ready.movement);
    EXPECT_THAT(ready.movement->path, ElementsAre(OCCUPIED, ENEMY_LAND));
    ready.movement->progress = 300;

    ASSERT_TRUE(apply(MoveDivision{ME, READY, OCCUPIED}));
    // The new route starts from nothing: the 300 made towards the old one are gone, even though
    // both begin with the same province.
    EXPECT_EQ(ready.movement, military::Movement{.path = {OCCUPIED}});

    ASSERT_TRUE(apply(StopDivision{ME, READY}));
    EXPECT_FALSE(ready.movement);
    // The recruit has no movement either, so stopping a division that stands still succeeds and
    // changes nothing.
    EXPECT_TRUE(apply(StopDivision{ME, RECRUIT})); // training is no reason to refuse
}

TEST_F(Orders, MoveDivisionSeeksTheRouteAgainAfterAnyOtherOrder) {
    // Searched for both divisions at once, then again once the war opens the way.
    game.world.spawn_division(ME, sketch::INFANTRY, HOME, 0);
    // Raised with no training left, so only the missing path can be the reason for its refusal.
    const DivisionId second = game.world.divisions.back().id;
    for (const Command& order : std::vector<Command>{
             MoveDivision{ME, READY, NEUTRAL_LAND}, MoveDivision{ME, second, NEUTRAL_LAND},
             DeclareWar{ME, NEUTRAL}, MoveDivision{ME, READY, NEUTRAL_LAND}}) {
        // Orders are queued here and applied together, so that a route search can be shared
        // between them. The declaration of war changes what may be entered, and a result
        // remembered from before it would wrongly refuse the last order.
        game.submit(order);
    }
    const TickReport applied = game.apply_pending();
    // Just the first two moves fail; the war and the move after it go through. The size is
    // asserted because the next lines read the second entry.
    ASSERT_EQ(applied.rejected.size(), 2U);
    const auto* refused = std::get_if<MoveDivision>(&applied.rejected[1].order);
    ASSERT_NE(refused, nullptr);
    // Refusals are reported in the order of the orders, so the second entry belongs to the second
    // division.
    EXPECT_EQ(refused->division, second);
    EXPECT_EQ(applied.rejected[1].message, "no path to target");
    const military::Division& ready = sketch::division(game, READY);
    ASSERT_TRUE(ready.movement);
    EXPECT_EQ(ready.movement->destination(), NEUTRAL_LAND);
}

TEST_F(Orders, DeclareWarAtTheCurrentHour) {
    // Moves the clock on from the start, so that a war dated by the world's first hour would not
    // match.
    game.world.date.hours += 5;
    ASSERT_TRUE(apply(DeclareWar{NEUTRAL, ME}));
    EXPECT_EQ(game.world.wars.back(), (war::War{NEUTRAL, ME, game.world.date}));
    EXPECT_THAT(report.events, ElementsAre(war::Event{war::WarDeclared{NEUTRAL, ME}}));
}

TEST_F(Orders, SetAiAlsoForTheDead) {
    // Who plays a country is a setting that needs no living country; for this order the country
    // must merely exist.
    ASSERT_TRUE(apply(SetAi{DEAD, true}));
    EXPECT_TRUE(country(DEAD).ai);
    ASSERT_TRUE(apply(SetAi{DEAD, false}));
    EXPECT_FALSE(country(DEAD).ai);
}

TEST_F(Orders, AnArmyTakesTwiceItsSizeAndNoMore) {
    // The limit is 24, so 23 leaves room for one. The army is set directly, without orders, and
    // READY stays outside it.
    for (int i = 0; i < 23; ++i) {
        sketch::division(game, sketch::raise(game, ME, HOME)).army = MY_ARMY;
    }
    const DivisionId first = sketch::raise(game, ME, HOME);
    const DivisionId second = sketch::raise(game, ME, HOME);

    // Divisions of no record don't count; those already in the army don't either.
    EXPECT_EQ(apply(AssignToArmy{ME, MY_ARMY, {first, second}}).error(), "army is full");
    // 23 + 2 = 25 is too many. Room is tested for the whole list before anyone joins, so the first
    // division is not let in alone.
    EXPECT_FALSE(sketch::division(game, first).army);
    // The foreign division counts as a newcomer like any other, so the full army is reported
    // before its owner is looked at.
    EXPECT_EQ(apply(AssignToArmy{ME, MY_ARMY, {first, FOREIGN}}).error(), "army is full");
    // A division named twice counts twice: the list is not cleared of duplicates first.
    EXPECT_EQ(apply(AssignToArmy{ME, MY_ARMY, {first, first}}).error(), "army is full");
    EXPECT_TRUE(apply(AssignToArmy{ME, MY_ARMY, {first}}));
    EXPECT_EQ(apply(AssignToArmy{ME, MY_ARMY, {second}}).error(), "army is full");
    // Now full, it still takes what is in it already, and a division that does not exist fails
    // on its own test.
    EXPECT_EQ(apply(AssignToArmy{ME, MY_ARMY, {first, DivisionId{99}}}).error(),
              "no such division");
}

TEST_F(Orders, AssignToArmyKeepsWhatItDidBeforeItsRefusal) {
    const DivisionId last = sketch::raise(game, ME, HOME);
    // Divisions are handled one after another: READY has joined by the time FOREIGN stops the
    // order, and the last one is never reached. Callers must not take a refusal to mean that
    // nothing happened.
    EXPECT_EQ(apply(AssignToArmy{ME, MY_ARMY, {READY, FOREIGN, last}}).error(),
              "division belongs to another country");
    EXPECT_EQ(sketch::division(game, READY).army, MY_ARMY);
    EXPECT_FALSE(sketch::division(game, last).army);

    // The same holds for taking divisions out: READY has left its army before the unknown id ends
    // the order.
    EXPECT_EQ(apply(AssignToArmy{ME, {}, {READY, DivisionId{99}}}).error(), "no such division");
    EXPECT_FALSE(sketch::division(game, READY).army);

    // Without an army the country itself is not tested, only the owner of each division, so an
    // empty list succeeds even for a country that does not exist.
    EXPECT_TRUE(apply(AssignToArmy{NOBODY, {}, {}}));
    EXPECT_TRUE(apply(AssignToArmy{ME, MY_ARMY, {}}));
}

TEST_F(Orders, AssignCommanderKeepsBothLinksTrue) {
    ASSERT_TRUE(apply(CreateArmy{ME})); // takes my free commander
    // next_army is the id that the next army will get, so the one just created has the id before
    // it.
    const ArmyId second{game.world.next_army - 1};
    ASSERT_EQ(game.world.army(second)->commander, MY_COMMANDER);
    const CommanderId spare = command::commission(game.world, ME);

    ASSERT_TRUE(apply(AssignCommander{ME, MY_ARMY, spare}));
    // Four links change at once: my army and its new commander name each other, the second army
    // loses him, and the spare one is set free. Leaving any of them would make an army and a
    // commander disagree.
    ASSERT_TRUE(apply(AssignCommander{ME, MY_ARMY, MY_COMMANDER})); // from the second army
    EXPECT_EQ(game.world.army(MY_ARMY)->commander, MY_COMMANDER);
    EXPECT_EQ(game.world.commander(MY_COMMANDER)->army, MY_ARMY);
    EXPECT_FALSE(game.world.army(second)->commander);
    EXPECT_FALSE(game.world.commander(spare)->army);

    const world::WorldState before = game.world;
    // Giving an army the commander it already has must change nothing. Freeing the old commander
    // without noticing that he is also the new one would break the link.
    ASSERT_TRUE(apply(AssignCommander{ME, MY_ARMY, MY_COMMANDER}));
    EXPECT_EQ(game.world, before);

    // An empty commander is a valid order that relieves the present one, and both sides of the
    // link are cleared.
    ASSERT_TRUE(apply(AssignCommander{ME, MY_ARMY, {}}));
    EXPECT_FALSE(game.world.army(MY_ARMY)->commander);
    EXPECT_FALSE(game.world.commander(MY_COMMANDER)->army);
}

TEST_F(Orders, DisbandArmyFreesItsDivisionsAndCommander) {
    ASSERT_TRUE(apply(AssignCommander{ME, MY_ARMY, MY_COMMANDER}));
    // The recruit may join although it is still in training, which bars it only from moving.
    ASSERT_TRUE(apply(AssignToArmy{ME, MY_ARMY, {READY, RECRUIT}}));

    ASSERT_TRUE(apply(DisbandArmy{ME, MY_ARMY}));
    EXPECT_FALSE(game.world.army(MY_ARMY));
    EXPECT_FALSE(sketch::division(game, READY).army);
    EXPECT_FALSE(sketch::division(game, RECRUIT).army);
    EXPECT_FALSE(game.world.commander(MY_COMMANDER)->army);
    EXPECT_TRUE(game.world.army(FOREIGN_ARMY));

    ASSERT_TRUE(apply(CreateArmy{ME}));
    const command::Army& army = game.world.armies.back();
    // Ids 0 and 1 were given out by world_of_orders and an id is not used again, so anything that
    // still holds the old id finds no army instead of a wrong one.
    EXPECT_EQ(army.id, ArmyId{2}); // never the disbanded one's
    // Unlike the id, the number is counted among my own armies, and 1 is free again now that the
    // first is gone.
    EXPECT_EQ(army.number, 1U);
    EXPECT_EQ(army.commander, MY_COMMANDER);
}

} // namespace
} // namespace sim::sim
