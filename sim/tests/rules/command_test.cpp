/*
 * Checks how commanders and armies are made, linked, improved and removed, on small sketched
 * worlds whose figures can be worked out by hand. The fixture builds a fresh game for each test
 * and the rules change its world in place, so the order of calls within a test matters: a
 * commander must be commissioned before the army it is to lead is raised. Where a rule may draw
 * random numbers, some tests compare the world's generator with a copy, because one draw more or
 * less would shift what is drawn later.
 */
#include "rules/command.hpp"
#include "sketch.hpp"
#include "support/names.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <tuple>
#include <vector>

namespace sim::command {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr CountryId ME{0};
constexpr CountryId OTHER{1};

class Command : public testing::Test {
protected:
    military::Division& division(DivisionId id) { return sketch::division(game, id); }

    // The result is dereferenced unchecked, so the id must belong to a commander still in the
    // world.
    Commander& commander(CommanderId id) { return *world.commander_mut(id); }

    /// A new army under a new commander of these skills.
    ArmyId army_led_by(std::array<u8, 4> skills) {
        // The commission comes first because raise_army takes the country's first free commander.
        // The skills reach the right army only while ME has no other free commander.
        const CommanderId leader = commission(world, ME);
        commander(leader).skills = skills;
        return raise_army(world, ME);
    }

    // Lists the sizes in the order of world.armies, on which the ElementsAre checks below rely.
    std::vector<u64> sizes(CountryId country) const {
        std::vector<u64> result;
        for (const Army& army : world.armies) {
            if (army.owner == country) {
                result.push_back(army_size(world, army.id));
            }
        }
        return result;
    }

    // 0 1 2 3
    sim::Simulation game = sketch::build({.map = {"aaab"}, .countries = {"a", "b"}});
    // Declared after game, since members are initialized in the order of their declaration and
    // this refers into game.
    world::WorldState& world = game.world;
};

TEST_F(Command, ArmiesGiveTheirCommandersSkillsToTheirDivisions) {
    const DivisionId led = sketch::raise(game, ME, ProvinceId{0});
    const DivisionId unled = sketch::raise(game, ME, ProvinceId{0});
    const DivisionId free = sketch::raise(game, ME, ProvinceId{0});
    division(led).army = army_led_by({3, 1, 2, 5});
    // The only commander already leads the first army, so this one gets none.
    division(unled).army = raise_army(world, ME);
    division(free).bonus.attack = 2000; // from an army it has left

    refresh_bonuses(*game.content, world);
    // Skill 1 gives the plain 1000. The 3 and the 2 add 50 for each level above that (1000 + 2 ×
    // 50 and 1000 + 1 × 50), while the fourth skill adds 100 a level: 1000 + 4 × 100 = 1400.
    EXPECT_EQ(division(led).bonus, (CommandBonus{1100, 1000, 1050, 1400}));
    EXPECT_EQ(division(unled).bonus, CommandBonus{});
    EXPECT_EQ(division(free).bonus, CommandBonus{});
}

TEST_F(Command, CommandersLearnOneSkillForSoManyHoursOfBattle) {
    // Only the first skill is below 5, the highest level, so the random choice can fall on no
    // other.
    const ArmyId army = army_led_by({1, 5, 5, 5});
    const CommanderId leader = *world.army(army)->commander;
    commander(leader).experience = 798;
    const ArmyId unled = raise_army(world, ME);

    // The armies of the hour's fighting divisions, as often as those are listed.
    EXPECT_THAT(gain_experience(*game.content, world, {army, unled, army}), IsEmpty());
    EXPECT_EQ(commander(leader).experience, 799U); // one hour however many fought
    // A level takes 800 hours, which 799 + 1 reaches. The unknown army 99 is passed over, and
    // choosing the skill draws from the world's generator.
    const rng::Rng before = world.rng;
    EXPECT_THAT(
        gain_experience(*game.content, world, {ArmyId{99}, army}),
        ElementsAre(war::Event{war::CommanderImproved{ME, commander(leader).name, Skill::Attack}}));
    EXPECT_EQ(commander(leader).skills, (std::array<u8, 4>{2, 5, 5, 5}));
    EXPECT_NE(world.rng, before);

    // A master of all gains hours, and nothing more.
    commander(leader).skills = {5, 5, 5, 5};
    // 1600 is again a multiple of 800, so it is only the full skills that keep this hour from
    // bringing a level.
    commander(leader).experience = 1599;
    const rng::Rng master = world.rng;
    EXPECT_THAT(gain_experience(*game.content, world, {army}), IsEmpty());
    EXPECT_EQ(commander(leader).experience, 1600U);
    EXPECT_EQ(world.rng, master);
}

TEST(CommanderExperience, OfNoHoursMeansEveryHour) {
    sim::Simulation game = sketch::build({.map = {"a"}, .countries = {"a"}},
                                         sketch::base_with([](content::Content& content) {
                                             content.rules.commander_experience_per_level = 0;
                                         }));
    const CommanderId leader = commission(game.world, ME);
    const ArmyId army = raise_army(game.world, ME);
    for (int hour = 0; hour < 3; ++hour) {
        EXPECT_EQ(gain_experience(*game.content, game.world, {army}).size(), 1U);
    }
    const auto& skills = game.world.commander(leader)->skills;
    // A commission hands out 8 points. Four skills of at most 5 leave room for 12 more, so none of
    // the three hours can go to waste.
    EXPECT_EQ(std::accumulate(skills.begin(), skills.end(), 0), 8 + 3);
}

TEST_F(Command, ACommissionDrawsTwoNamesAndFiveTimesMore) {
    const u32 serial = world.next_commander;
    rng::Rng expected = world.rng;
    names::NameGen names;
    // Two statements, because the operands of + are evaluated in no specified order and both calls
    // advance the same generator.
    const std::string first = names.place(expected);
    const std::string last = names.place(expected);
    for (int draw = 0; draw < 5; ++draw) {
        expected.next_u64();
    }

    const CommanderId id = commission(world, OTHER);
    EXPECT_EQ(id, CommanderId{serial});
    EXPECT_EQ(world.next_commander, serial + 1);
    EXPECT_EQ(world.rng, expected);
    const Commander& made = commander(id);
    EXPECT_EQ(made.name, first + ' ' + last);
    EXPECT_EQ(made.owner, OTHER);
    EXPECT_LE(made.aggression, 100);
    EXPECT_EQ(std::accumulate(made.skills.begin(), made.skills.end(), 0), 8);
    EXPECT_FALSE(made.army);

    // The 8 points are four ones and four more. Even if those four fall on a single skill it
    // reaches 1 + 4 = 5, so the bounds must hold for each commander.
    for (int more = 0; more < 50; ++more) {
        for (const u8 skill : commander(commission(world, ME)).skills) {
            EXPECT_GE(skill, 1);
            EXPECT_LE(skill, 5);
        }
    }
}

TEST_F(Command, ANewArmyTakesTheNextNumberAndTheFirstFreeCommander) {
    const ArmyId first = raise_army(world, ME);
    raise_army(world, ME);
    raise_army(world, ME);
    raise_army(world, OTHER);
    // ME had armies 1, 2 and 3. The next number is one past the highest, so the gap at 2 is not
    // filled, and OTHER's army does not count.
    std::erase_if(world.armies, [](const Army& army) { return army.number == 2; });
    EXPECT_FALSE(world.army(first)->commander);

    // Commissioned before ME's, so that taking the first free commander whatever its owner would
    // fail the test.
    commission(world, OTHER);
    const CommanderId spare = commission(world, ME);
    const ArmyId fourth = raise_army(world, ME);
    EXPECT_EQ(world.army(fourth)->number, 4U);
    EXPECT_EQ(world.army(fourth)->commander, spare);
    // The link is stored in both the army and the commander, and raising the army sets both ends.
    EXPECT_EQ(commander(spare).army, fourth);
}

TEST_F(Command, PruneRemovesTheArmiesAndCommandersOfTheDead) {
    raise_army(world, ME);
    commission(world, OTHER);
    const ArmyId theirs = raise_army(world, OTHER);
    commission(world, ME);
    world.countries[ME].alive = false;
    prune(world);
    EXPECT_THAT(world.armies, ElementsAre(testing::Field(&Army::id, theirs)));
    // front() of an empty list is undefined, so the test has to end here if nobody is left.
    ASSERT_EQ(world.commanders.size(), 1U);
    EXPECT_EQ(world.commanders.front().owner, OTHER);
}

// One commander is added while commanders × 12 < divisions + 12, where 12 is the army size. With 2
// commanders, 12 divisions give 24 < 24, which fails, and 13 give 24 < 25, which holds. For 30
// divisions 36 < 42 holds, but 48 < 42 does not.
TEST_F(Command, MonthlyKeepsOneCommanderSpare) {
    // divisions, commanders, whether one more is commissioned
    for (const auto& [divisions, commanders, commissioned] :
         std::vector<std::tuple<int, int, bool>>{
             {0, 0, true}, {30, 3, true}, {30, 4, false}, {12, 2, false}, {13, 2, true}}) {
        world.divisions.clear();
        world.commanders.clear();
        for (int i = 0; i < divisions; ++i) {
            sketch::raise(game, ME, ProvinceId{0});
        }
        for (int i = 0; i < commanders; ++i) {
            commission(world, ME);
        }
        monthly(*game.content, world);
        EXPECT_EQ(std::ranges::count(world.commanders, ME, &Commander::owner),
                  commanders + (commissioned ? 1 : 0))
            << divisions << ' ' << commanders;
    }
    world.countries[OTHER].alive = false;
    world.commanders.clear();
    monthly(*game.content, world);
    EXPECT_TRUE(std::ranges::none_of(world.commanders,
                                     [](const Commander& made) { return made.owner == OTHER; }));
}

TEST(CommandMonthly, WithoutAnArmySizeCommissionsWhileThereAreDivisions) {
    auto content = sketch::base_with([](content::Content& c) { c.rules.divisions_per_army = 0; });
    sim::Simulation game = sketch::build({.map = {"a"}, .countries = {"a"}}, content);
    world::WorldState& world = game.world;
    world.divisions.clear();
    world.commanders.clear();
    monthly(*game.content, world); // 0 × 0 < 0 + 0 does not hold
    EXPECT_TRUE(world.commanders.empty());
    sketch::raise(game, ME, ProvinceId{0});
    commission(world, ME);
    commission(world, ME);
    // Once there is a division the rule holds for whatever number of commanders, so each further
    // month would add another.
    monthly(*game.content, world); // 0 × 2 < 1 + 0 holds
    EXPECT_EQ(world.commanders.size(), 3U);
}

// Province 0 is listed twice and so holds 6 of the 14 divisions. The 4 in province 1 are one step
// from 0 and two from 3, so they join the army around 0: 6 + 4 = 10. One army of 12 is too few for
// 14 divisions, and two are enough.
TEST_F(Command, OrganizeFormsArmiesAroundTheFarthestPlaces) {
    for (const auto& [province, count] :
         std::vector<std::pair<u32, int>>{{1, 4}, {0, 5}, {3, 4}, {0, 1}}) {
        for (int i = 0; i < count; ++i) {
            sketch::raise(game, ME, ProvinceId{province});
        }
    }
    organize(game.geo, *game.content, world, ME); // 14 divisions: two armies, three commanders

    EXPECT_EQ(world.commanders.size(), 3U);
    ASSERT_EQ(world.armies.size(), 2U);
    EXPECT_THAT(sizes(ME), ElementsAre(10, 4)); // around 0, and around 3, the farthest from it
    for (const military::Division& placed : world.divisions) {
        EXPECT_EQ(placed.army, placed.location == ProvinceId{3} ? ArmyId{1} : ArmyId{0});
    }
    EXPECT_EQ(std::ranges::count(world.commanders, std::optional<ArmyId>{}, &Commander::army), 1);
}

TEST_F(Command, OrganizeFillsArmiesToTwiceTheirSizeThenTheFirst) {
    // 25 divisions would call for three armies of 12, but they stand in only two places, so two
    // armies are formed. The 20 stay within the first one's limit of 24.
    for (int i = 0; i < 25; ++i) {
        sketch::raise(game, ME, ProvinceId{i < 20 ? 0U : 2U});
    }
    organize(game.geo, *game.content, world, ME);
    EXPECT_EQ(world.commanders.size(), 4U);
    EXPECT_THAT(sizes(ME), ElementsAre(20, 5));

    // A single place gives a single army, and the 25th division joins it beyond the limit of 24
    // rather than stay without one. The commanders still follow the number of divisions: three for
    // armies of 12, and one spare.
    sim::Simulation crowded = sketch::build({.map = {"a"}, .countries = {"a"}});
    for (int i = 0; i < 25; ++i) {
        sketch::raise(crowded, ME, ProvinceId{0});
    }
    organize(crowded.geo, *crowded.content, crowded.world, ME);
    ASSERT_EQ(crowded.world.armies.size(), 1U);
    EXPECT_EQ(army_size(crowded.world, crowded.world.armies.front().id), 25U);
    EXPECT_EQ(crowded.world.commanders.size(), 4U);
}

TEST_F(Command, OrganizeWithoutDivisionsDoesNothing) {
    // The whole world is compared, so not even the spare commander that monthly would add may be
    // commissioned.
    const world::WorldState before = world;
    organize(game.geo, *game.content, world, ME);
    EXPECT_EQ(world, before);
}

} // namespace
} // namespace sim::command
