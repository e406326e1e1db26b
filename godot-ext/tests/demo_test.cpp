#include "extension.hpp"
#include "game/simulation.hpp"

#include <optional>

namespace quorvel::testing {
namespace {

using Date = std::vector<std::int32_t>;

const Date START{1936, 1, 1, 0};

/// The owner of the first foreign neighbour of the lowest-numbered province of `country`, read
/// from the default game itself.
std::optional<std::int64_t> expected_enemy(std::uint16_t country) {
    const auto game = sim::sim::Simulation::create(sim::mapgen::MapGenParams{});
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

TEST_F(Demo, DoesNothingForNoCountry) {
    for (const std::int64_t player : {-1, 65535, 1000}) {
        EXPECT_EQ(call("demo_war", {player}), Value(host::Array{})) << player;
    }
    EXPECT_EQ(date(), START);
}

TEST_F(Demo, DeclaresWarOnTheFirstNeighbourAndRunsTwelveDays) {
    const std::optional<std::int64_t> enemy = expected_enemy(3);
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

} // namespace
} // namespace quorvel::testing
