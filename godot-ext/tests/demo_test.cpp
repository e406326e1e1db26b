#include "game/simulation.hpp"
#include "hour_by_hour.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace quorvel::testing {
namespace {

using Date = std::vector<std::int32_t>;

const Date START{1936, 1, 1, 0};

/// The default game itself, to read the demo's enemies from.
sim::sim::Simulation default_game() {
    return sim::sim::Simulation::create(sim::mapgen::MapGenParams{});
}

/// The owner of the first foreign neighbour of the lowest-numbered province of `country`.
std::optional<std::int64_t> expected_enemy(const sim::sim::Simulation& game,
                                           std::uint16_t country) {
    for (const sim::ProvinceId province : game.geo.provinces.ids()) {
        if (game.world.provinces[province].owner != sim::CountryId{country}) {
            continue;
        }
        for (const sim::ProvinceId neighbor : game.geo.provinces[province].neighbors) {
            const auto owner = game.world.provinces[neighbor].owner;
            if (owner && owner->value != country) {
                return owner->value;
            }
        }
    }
    return std::nullopt;
}

class Demo : public Extension {};

// Not even the orders queued before are applied, nor the hours not yet simulated dropped.
TEST_F(Demo, DoesNothingForNoCountry) {
    call("advance", {0.4, false, 0, -1}); // 0.8 hours
    call("stop_divisions", {3, host::PackedInt64Array{4000000}});
    for (const std::int64_t player : {-1, 65535, 1000}) {
        EXPECT_EQ(call("demo_war", {player}), Value(host::Array{})) << player;
    }
    EXPECT_EQ(date(), START);
    EXPECT_EQ(call("advance", {0.1, false, 0, 3})["rejected"].to_json(), R"(["no such division"])");
    EXPECT_EQ(date(), (Date{1936, 1, 1, 1}));
}

TEST_F(Demo, DeclaresWarOnTheFirstNeighbourAndRunsTwelveDays) {
    const std::optional<std::int64_t> enemy = expected_enemy(default_game(), 3);
    ASSERT_TRUE(enemy);
    const Value events = call("demo_war", {65539}); // country 3
    ASSERT_FALSE(events.as<host::Array>().empty());
    EXPECT_EQ(events[0], Value(host::Dictionary{
                             {"kind", "war_declared"}, {"attacker", 3}, {"defender", *enemy}}));
    EXPECT_EQ(date(), (Date{1936, 1, 13, 0}));

    // The same enemy again: its declaration is refused without a word, and the days still run.
    const Value again = call("demo_war", {3});
    for (const Value& event : again.as<host::Array>()) {
        EXPECT_NE(event, events[0]);
    }
    EXPECT_EQ(date(), (Date{1936, 1, 25, 0}));
}

using DemoWar = HourByHour;

// The scripted war is the one that a script makes of the same orders: the declaration queued behind
// the orders before it, every ready division sent towards the enemy's capital, then an hour at a
// time for twelve days. Each hour's events are held against the game's answers as they happen, and
// the game ends as the script's, with the hours not yet simulated left as they were. Country 14's
// war destroys three of its divisions, country 17's makes country 1 capitulate.
TEST_F(DemoWar, IsTheWarThatAScriptMakesOfTheSameOrders) {
    constexpr std::array<std::uint16_t, 2> PLAYERS{14, 17};
    const sim::sim::Simulation start = default_game();
    for (const std::uint16_t player : PLAYERS) {
        SCOPED_TRACE(player);
        const std::optional<std::int64_t> enemy = expected_enemy(start, player);
        ASSERT_TRUE(enemy);
        const std::int64_t first = *enemy == 0 ? 1 : 0;
        if (player != PLAYERS.front()) {
            on_all("new_game", {1936}); // the fixture's games are new ones for the first
        }
        call("advance", {0.4, false, 0, -1}); // 0.8 hours, on the demo's game alone
        on_all("declare_war", {player, first});
        const Value demo = call("demo_war", {player});

        host::Array events;
        const auto follow_and_keep = [&](std::int64_t hours, bool paused) {
            const Value report = follow(hours, paused, -1);
            std::ranges::copy(report["events"].as<host::Array>(), std::back_inserter(events));
        };
        on_following("declare_war", {player, *enemy});
        follow_and_keep(0, true);
        // The stacks hold the divisions that are ready.
        const Value stacks = call(now_, "unit_stacks", {false});
        host::PackedInt64Array ready;
        for (const Value& stack : stacks.as<host::Array>()) {
            if (stack["owner"] == Value(player)) {
                std::ranges::copy(stack["ids"].as<host::PackedInt64Array>(),
                                  std::back_inserter(ready));
            }
        }
        std::ranges::sort(ready);
        ASSERT_FALSE(ready.empty());
        on_following("move_divisions",
                     {player, ready, call(now_, "country_info", {*enemy})["capital"]});
        follow_and_keep(0, true);
        follow_and_keep(288, false);

        EXPECT_GT(events.size(), 2U) << "events of the twelve days";
        EXPECT_EQ(demo.to_json(), Value(events).to_json());
        EXPECT_EQ(demo[0].to_json(),
                  Value(host::Dictionary{
                            {"kind", "war_declared"}, {"attacker", player}, {"defender", first}})
                      .to_json());
        call("advance", {0.1, false, 0, -1}); // the 0.8 hours and 0.2 more make one
        follow(1, false, -1);
        EXPECT_EQ(saved("demo.json"), saved(now_, "script.json"));
    }
}

} // namespace
} // namespace quorvel::testing
