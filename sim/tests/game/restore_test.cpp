// A restored game goes on as the saved one, and a world that the rules cannot run is refused,
// while whatever is accepted plays on.

#include "fixtures.hpp"
#include "game/consistency.hpp"
#include "game/simulation.hpp"
#include "reference_maps.hpp"
#include "support/search.hpp"
#include "support/text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace sim::sim {
namespace {

using save::SaveGame;

// Takes the save by value and moves it on, so a caller that needs its save again has to pass a
// copy. A refusal comes back as the error of the `expected`.
std::expected<Simulation, save::SaveError> restore(SaveGame save) {
    return Simulation::from_save(std::move(save), content::Content::base());
}

/// What a player would see of an hour, and the world it leaves.
std::string outcome_of(Simulation& game) {
    // Each call advances the game by one hour, so games compared this way must be called equally
    // often. The checksum is taken after the tick; rejections go in by their messages, events and
    // completions only by their number.
    const TickReport report = game.tick();
    std::string outcome = std::to_string(game.checksum());
    for (const Rejection& rejection : report.rejected) {
        outcome += concat(' ', rejection.message);
    }
    return concat(outcome, ' ', report.events.size(), ' ', report.completed.size());
}

bool is_moving(const military::Division& division) {
    return division.movement.has_value();
}

TEST(Restore, GoesOnAsTheGameThatWasSaved) {
    Simulation game =
        restore(SaveGame::decode(fixtures::stored("pending-orders.json")).value()).value();

    // Saved with the file's orders pending, at an odd hour, in the first battle, and with orders
    // given during it, just before a new day, and at its first hour.
    constexpr u32 HOURS = 60;
    // Hour h means after h ticks and before the next, so 0 saves the game just as the file gave
    // it.
    constexpr std::array<u32, 4> PLAIN_SAVES{0, 7, 23, 24};
    // Each restored game is kept with the hour of its save and played on beside the original, so a
    // difference that shows only many hours later is still found.
    std::vector<std::pair<Simulation, u32>> restored;
    const auto save_now = [&](u32 hour) {
        // The save goes through its encoded bytes, not just through a SaveGame, so a value lost in
        // encoding or decoding counts too. Before either game ticks again, the restored one must
        // encode to the same bytes.
        restored.emplace_back(restore(SaveGame::decode(game.to_save().encode()).value()).value(),
                              hour);
        EXPECT_EQ(restored.back().first.to_save().encode(), game.to_save().encode());
    };
    bool saved_in_battle = false;
    for (u32 hour = 0; hour < HOURS; ++hour) {
        if (contains(PLAIN_SAVES, hour)) {
            save_now(hour);
        }
        // Two saves are made in this hour, the first before the orders are given and the second
        // while they wait. The flag keeps later hours of battle from adding more.
        if (!saved_in_battle && !game.world.battles.empty()) {
            saved_in_battle = true;
            save_now(hour);
            const auto moving = std::ranges::find_if(game.world.divisions, is_moving);
            ASSERT_NE(moving, game.world.divisions.end());
            const military::Division& mover = *moving;
            // `mover` refers into the game's own divisions, so all games get their orders before
            // any of them ticks. The last order names the highest id there is; if an order is
            // rejected, its message becomes part of the outcome compared.
            const auto give_orders = [&](Simulation& player) {
                player.submit(StopDivision{mover.owner, mover.id});
                player.submit(MoveDivision{mover.owner, mover.id, mover.location});
                player.submit(StopDivision{mover.owner, {std::numeric_limits<u32>::max()}});
            };
            give_orders(game);
            // The copies restored so far were saved without these orders and need them too, or
            // they could part from the game at the next tick. The save after this loop already
            // carries the orders in its bytes; made before the loop, its copy would get them
            // twice.
            for (auto& copy : restored | std::views::keys) {
                give_orders(copy);
            }
            save_now(hour);
        }
        const std::string expected = outcome_of(game);
        // The original has played this hour already, and now each copy plays the same hour once.
        // The first difference ends the test, with the hour of the save and the hour it showed.
        for (auto& [copy, since] : restored) {
            ASSERT_EQ(outcome_of(copy), expected) << "saved at hour " << since << ", now " << hour;
        }
    }
    EXPECT_TRUE(saved_in_battle);
    // Four plain saves and the two in battle make 6, so a moment that was never reached cannot go
    // unnoticed.
    EXPECT_EQ(restored.size(), PLAIN_SAVES.size() + 2);
}

/// A small game, quick to generate again, with a war, a battle and a division on the march.
const Simulation& small_game() {
    // Made once and then shared by the tests, so it is handed out as const and damage is done to a
    // save of it. The war, the battle and the march are written straight into the world, since the
    // cases below need wars[0], battles[0] and the path of divisions[0] to break.
    static const Simulation game = [] {
        Simulation made = Simulation::create(reference_maps::SMALL);
        world::WorldState& world = made.world;
        world.wars.push_back({{0}, {1}, world.date});
        world.battles.push_back({world.divisions[0].location, {world.divisions[0].id}, {}});
        world.divisions[0].movement = military::Movement{{world.divisions[1].location}, 0};
        // No tick follows, so the order stays pending and each save of this game carries it.
        made.submit(CreateArmy{{2}});
        return made;
    }();
    return game;
}

using Damage = std::function<void(SaveGame&)>;

/// What loading makes of the small game after `damage`: "" when it loads, and plays on for a day,
/// and the stop if it stops the day.
std::string outcome_of(const Damage& damage) {
    const Simulation& game = small_game();
    const u64 checksum = game.checksum();
    SaveGame save = game.to_save();
    damage(save);
    std::expected<Simulation, save::SaveError> loaded = restore(std::move(save));
    // The save must share nothing with the game it came from: damage that reached the shared game
    // would spoil the cases after it.
    EXPECT_EQ(game.checksum(), checksum);
    EXPECT_EQ(game.pending.size(), 1U);
    if (!loaded) {
        return loaded.error().text();
    }
    try {
        // With `<=` this plays one hour more than a day, so the change of day is passed whatever
        // the hour of the save.
        for (u32 hour = 0; hour <= date::HOURS_PER_DAY; ++hour) {
            loaded->tick();
        }
    } catch (const Stop& stop) {
        // A Stop becomes the outcome, so the case fails by comparison and shows its text, and the
        // cases after it still run.
        return concat("stopped: ", stop.what());
    }
    return "";
}

// `outcome` is the whole text that outcome_of must give; an empty one means that the save loads
// and plays.
struct Case {
    std::string outcome;
    Damage damage;
};

void expect_outcomes(const std::vector<Case>& cases) {
    // A Damage cannot be printed, so a failure names its case by position, counted from 0.
    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(outcome_of(cases[index].damage), cases[index].outcome) << "case " << index;
    }
}

TEST(Restore, RefusesAMapThatCannotBeOrIsAnother) {
    // The inner function captures by value, because it is called long after `width` and `height`
    // have gone out of scope.
    const auto with_size = [](u32 width, u32 height) {
        return [=](SaveGame& save) {
            save.params.width = width;
            save.params.height = height;
        };
    };
    // In 32 bits MAX * MAX wraps round to 1, so an area computed that way would pass for a tiny
    // map.
    constexpr u32 MAX = std::numeric_limits<u32>::max();
    // Sizes that cannot be and maps that merely differ get the same text. 16'385 is 2^14 + 1,
    // beside a side of 1, so those two cases try the length of a side and not the area. The
    // version is changed in a SaveGame already decoded, so from_save itself has to refuse it.
    const std::string mismatch = "save does not match the current map generator";
    expect_outcomes({
        {mismatch, with_size(0, 100)},
        {mismatch, with_size(200, 0)},
        {mismatch, with_size(16'385, 1)},
        {mismatch, with_size(1, 16'385)},
        {mismatch, with_size(8'193, 4'096)}, // one row over 2^25 cells
        {mismatch, with_size(MAX, MAX)},
        {mismatch, [](SaveGame& save) { save.params.land_provinces = 60; }},
        {mismatch, [](SaveGame& save) { save.state.provinces.push_back({}); }},
        {"unsupported save version 11 (expected 10)", [](SaveGame& save) { save.version = 11; }},
    });
}

template <class T>
void erase_first(std::vector<T>& list) {
    // The list must not be empty. The others keep their ids, so an id is then no longer equal to
    // its position.
    list.erase(list.begin());
}

TEST(Restore, RefusesAWorldThatTheRulesCannotRun) {
    // The small game has 51 provinces, 7 states and 2 countries, counted from 0, so 51, 7 and 2
    // are the first ids that name nothing. The whole text is compared, so each damage has to make
    // its own rule the one reported. The war of 1 against 0 is a repeat because small_game already
    // has 0 against 1, whichever side attacks.
    const std::string corrupt = "corrupt save: ";
    expect_outcomes({
        {corrupt + "params.land_ratio is not a finite number",
         [](SaveGame& save) { save.params.land_ratio = INFINITY; }},
        {corrupt + "state.supply has length 52 instead of 51",
         [](SaveGame& save) { save.state.supply.push_back(0); }},
        {corrupt + "state.states has length 0 instead of 7",
         [](SaveGame& save) { save.state.states = {}; }},
        {corrupt + "state.countries[1].id is not its position",
         [](SaveGame& save) { save.state.countries[CountryId{1}].id = {0}; }},
        {corrupt + "state.divisions[1].id is not above the one before",
         [](SaveGame& save) { save.state.divisions[1].id = save.state.divisions[0].id; }},
        {corrupt + "state.divisions[3].id is 3, but the next to be handed out is 3",
         [](SaveGame& save) { save.state.next_division = 3; }},
        {corrupt + "state.commanders[0].id is 0, but the next to be handed out is 0",
         [](SaveGame& save) { save.state.next_commander = 0; }},
        {corrupt + "state.armies[1].id is not above the one before",
         [](SaveGame& save) { std::swap(save.state.armies[0], save.state.armies[1]); }},
        {corrupt + "state.armies[1].id is 1, but the next to be handed out is 1",
         [](SaveGame& save) { save.state.next_army = 1; }},
        {corrupt + "state.provinces[0].owner names country 2, which does not exist",
         [](SaveGame& save) { save.state.provinces[ProvinceId{0}].owner = {2}; }},
        {corrupt + "state.provinces[0].controller names country 2, which does not exist",
         [](SaveGame& save) { save.state.provinces[ProvinceId{0}].controller = {2}; }},
        {corrupt + "state.states[2].deposits has length 3 instead of 4",
         [](SaveGame& save) {
             // Lists with one entry for each resource must have exactly 4: this one is too short,
             // and the stockpile of 5 below is too long.
             save.state.states[StateId{2}].deposits = content::ResourceAmounts(3);
         }},
        {corrupt + "state.countries[1].capital names province 51, which does not exist",
         [](SaveGame& save) { save.state.countries[CountryId{1}].capital = {51}; }},
        {corrupt + "state.countries[1].economy.stockpile has length 5 instead of 4",
         [](SaveGame& save) {
             save.state.countries[CountryId{1}].economy.stockpile = content::ResourceAmounts(5);
         }},
        {corrupt + "state.countries[0].economy.income has length 3 instead of 4",
         [](SaveGame& save) {
             save.state.countries[CountryId{0}].economy.income = content::ResourceAmounts(3);
         }},
        {corrupt + "state.countries[1].economy.demand has length 0 instead of 4",
         [](SaveGame& save) { save.state.countries[CountryId{1}].economy.demand = {}; }},
        {corrupt + "state.countries[0].economy.equipment has length 2 instead of 4",
         [](SaveGame& save) {
             save.state.countries[CountryId{0}].economy.equipment = content::EquipmentAmounts(2);
         }},
        {corrupt + "state.countries[0].economy.lines has length 5 instead of 4",
         [](SaveGame& save) { save.state.countries[CountryId{0}].economy.lines.emplace_back(); }},
        {corrupt + "state.countries[0].economy.construction[0].kind names construction 3, which "
                   "does not exist",
         [](SaveGame& save) {
             // State 0 exists, which leaves the kind as the only thing wrong; the next case turns
             // this round, with kind 0 and the missing state 7.
             save.state.countries[CountryId{0}].economy.construction.push_back({{3}, {0}, 0});
         }},
        {corrupt + "state.countries[1].economy.construction[0].state names state 7, which does "
                   "not exist",
         [](SaveGame& save) {
             save.state.countries[CountryId{1}].economy.construction.push_back({{0}, {7}, 0});
         }},
        {corrupt + "state.countries[1].military.templates[0].battalions has length 5 instead of 4",
         [](SaveGame& save) {
             // A country's templates and the `template_` that a division carries are checked
             // separately, so this case breaks the first and the next case the second.
             save.state.countries[CountryId{1}]
                 .military.templates[military::TemplateIndex{0}]
                 .battalions.push_back(1);
         }},
        {corrupt + "state.divisions[2].template.stats.equipment has length 0 instead of 4",
         [](SaveGame& save) { save.state.divisions[2].template_.stats.equipment = {}; }},
        {corrupt + "state.divisions[3].owner names country 9, which does not exist",
         [](SaveGame& save) { save.state.divisions[3].owner = {9}; }},
        {corrupt + "state.divisions[3].location names province 4294967295, which does not exist",
         [](SaveGame& save) { save.state.divisions[3].location = {4'294'967'295}; }},
        {corrupt + "state.divisions[0].movement.path is empty",
         [](SaveGame& save) { save.state.divisions[0].movement->path.clear(); }},
        {corrupt + "state.divisions[0].movement.path[1] names province 77, which does not exist",
         [](SaveGame& save) { save.state.divisions[0].movement->path.push_back({77}); }},
        {corrupt + "state.divisions[1].army is 2, but the next to be handed out is 2",
         [](SaveGame& save) { save.state.divisions[1].army = {2}; }},
        {corrupt + "state.wars[1] is a war of a country with itself",
         [](SaveGame& save) { save.state.wars.push_back({{1}, {1}, {}}); }},
        {corrupt + "state.wars[1] repeats an earlier war",
         [](SaveGame& save) { save.state.wars.push_back({{1}, {0}, {}}); }},
        {corrupt + "state.wars[0].attacker names country 7, which does not exist",
         [](SaveGame& save) { save.state.wars[0].attacker = {7}; }},
        {corrupt + "state.wars[0].defender names country 2, which does not exist",
         [](SaveGame& save) { save.state.wars[0].defender = {2}; }},
        {corrupt + "state.battles[0].province names province 51, which does not exist",
         [](SaveGame& save) { save.state.battles[0].province = {51}; }},
        {corrupt + "state.commanders[1].owner names country 65535, which does not exist",
         [](SaveGame& save) { save.state.commanders[1].owner = {65'535}; }},
        {corrupt + "state.commanders[0].army names no army that has this commander",
         [](SaveGame& save) { save.state.commanders[0].army = save.state.armies[1].id; }},
        {corrupt + "state.armies[1].owner names country 2, which does not exist",
         [](SaveGame& save) { save.state.armies[1].owner = {2}; }},
        {corrupt + "state.armies[0].commander names no commander who leads this army",
         [](SaveGame& save) {
             // Commander 0 has to let go of the army first. Otherwise he would still name an army
             // that has another commander, which breaks the rule for commanders as well as the one
             // meant here.
             save.state.commanders[0].army.reset();
             save.state.armies[0].commander = save.state.commanders[1].id;
         }},
        {corrupt + "state.armies[0].commander names a commander of another country",
         [](SaveGame& save) { save.state.commanders[0].owner = {1}; }},
    });
}

// A load generates the map for as many provinces as the world has, and refuses a world of
// another count as another map: only a caller that brings the map meets this.
TEST(Restore, MeasuresTheProvincesByTheMap) {
    const Simulation& game = small_game();
    // A copy, because the small game is shared and const.
    world::WorldState world = game.world;
    world.provinces.push_back({});
    // Called directly, the check gives its bare text; the "corrupt save: " seen in the other tests
    // is added when a save is loaded.
    EXPECT_EQ(save::find_inconsistency(game.geo, *game.content, world),
              "state.provinces has length 52 instead of 51");
}

TEST(Restore, RefusesALandRatioThatTheNextSaveCouldNotHold) {
    // -1e39 in a file reads as minus infinity, which makes the map of the lowest share of land.
    mapgen::MapGenParams params = reference_maps::SMALL;
    // The map is really made with the lowest share, so minus infinity leads to the same map and
    // the comparison of maps has nothing to object to. Only the check for a finite number can
    // refuse this save, and it must, since JSON has no way to write an infinity.
    params.land_ratio = 0.05F;
    SaveGame save = Simulation::create(params).to_save();
    save.params.land_ratio = -INFINITY;
    EXPECT_EQ(restore(std::move(save)).error().text(),
              "corrupt save: params.land_ratio is not a finite number");
}

TEST(Restore, AcceptsWhatTheRulesCanComeTo) {
    expect_outcomes({
        {"", [](SaveGame&) {}},
        {"", // a battle whose divisions are destroyed, and divisions of a disbanded army
         [](SaveGame& save) {
             // battles[0] still names the division erased here, and divisions may still name the
             // erased army. Both are accepted, unlike a commander who names a missing army, so
             // commander 0 is released before armies[0] goes.
             world::WorldState& world = save.state;
             erase_first(world.divisions);
             world.commanders[0].army.reset();
             erase_first(world.armies);
         }},
        {"", // a dead country with land, divisions and a war
         [](SaveGame& save) { save.state.countries[CountryId{1}].alive = false; }},
        {"", // figures that no game reaches
         [](SaveGame& save) {
             // These values pass the checks because ids need only lie below the next one and
             // amounts have no upper bound on loading. The day played afterwards has to get
             // through without a Stop although these numbers are at their limits.
             world::WorldState& world = save.state;
             world.date.hours = std::numeric_limits<i64>::max();
             world.next_division = world.next_army = world.next_commander = 4'294'967'295;
             world.supply[ProvinceId{0}] = 65'535;
             world.divisions[1].strength = world.divisions[1].organization = 4'294'967'295;
             world.countries[CountryId{0}].economy.stockpile[content::ResourceId{0}] =
                 std::numeric_limits<u64>::max();
         }},
        {"", // orders that make no sense, to be refused when they are applied
         [](SaveGame& save) {
             // Country 65535 is refused as the owner of a commander but accepted here: loading
             // does not check what pending orders name. The first tick after loading has to turn
             // such orders down without stopping the game.
             save.pending.emplace_back(DisbandArmy{{65'535}, {7}});
             save.pending.emplace_back(SetTemplate{{0}, military::TemplateIndex{99}, "", {255}});
         }},
    });
}

TEST(Restore, PlaysOnWhateverItAccepts) {
    // 255, 65535, 4294967295 and 18446744073709551615 are the highest values of unsigned numbers
    // of 8, 16, 32 and 64 bits, so each is too large for the next smaller width. "-1" and "null"
    // are no unsigned numbers at all.
    constexpr std::array<std::string_view, 10> VALUES{
        "0", "1", "2", "7", "255", "65535", "4294967295", "18446744073709551615", "-1", "null"};
    const std::string text = small_game().to_save().encode();
    // A fixed seed gives the same 300 damaged saves on every run, so a failure can be repeated.
    rng::Rng chance = rng::Rng::create(1);
    u32 loaded = 0;
    for (u32 round = 0; round < 300; ++round) {
        // A few numbers of the save replaced at random.
        std::string bytes = text;
        for (u32 edit = 0; edit < 3; ++edit) {
            // The search runs from a random byte to the next digit, which may lie inside a number.
            // Starting at the first 0 of 200, an edit to 255 makes 2255; starting before the 2, it
            // makes 255.
            const std::size_t start =
                bytes.find_first_of("0123456789", chance.below(static_cast<u32>(bytes.size())));
            const std::size_t end = bytes.find_first_not_of("0123456789", start);
            // Past the last digit of the text nothing is found and the edit is skipped. If a run
            // of digits reached the end, `end` would be npos and replace would simply stop at the
            // end of the text.
            if (start != std::string::npos) {
                bytes.replace(start, end - start, VALUES.at(chance.below(VALUES.size())));
            }
        }
        std::expected<SaveGame, save::SaveError> save = SaveGame::decode(bytes);
        // Text that no longer decodes counts as a refusal, with its error passed on; `error()` is
        // read only when there is no save.
        std::expected<Simulation, save::SaveError> game =
            save ? restore(*std::move(save)) : std::unexpected(save.error());
        if (game) {
            ++loaded;
            // Nothing is caught here, so a Stop in any of these hours fails the test.
            for (u32 hour = 0; hour <= date::HOURS_PER_DAY; ++hour) {
                game->tick();
            }
        }
    }
    // At least 31 of the 300 saves must load; if nearly all were refused, the loop above would
    // prove little about playing on.
    EXPECT_GT(loaded, 30U);
}

} // namespace
} // namespace sim::sim
