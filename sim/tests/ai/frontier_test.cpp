/*
 * Plays a generated game for up to 1000 days and checks that frontiers updated daily equal
 * frontiers built from nothing. One `Frontiers` object lives through the whole run, so an error in
 * any update stays in it and shows up on that day or a later one. Both sides of the comparison get
 * the same world and the same `WarTable`, made after the day's last tick.
 */
#include "ai/frontier.hpp"
#include "game/simulation.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace sim::ai {
namespace {

/// Every country's frontier, and every province's place in its controller's.
void expect_same(const Frontiers& kept, const Frontiers& fresh, const world::WorldState& world) {
    for (const world::Country& country : world.countries) {
        const std::span<const BorderProvince> frontier = kept.frontier(country.id);
        const std::span<const BorderProvince> found = fresh.frontier(country.id);
        // Sizes must agree before the loop indexes both. A failure here leaves only this helper,
        // which is why the day loop asks `HasFatalFailure` itself.
        ASSERT_EQ(frontier.size(), found.size()) << "country " << country.id.value;
        for (std::size_t position = 0; position < found.size(); ++position) {
            EXPECT_EQ(frontier[position].id, found[position].id);
            EXPECT_EQ(frontier[position].war_front, found[position].war_front);
        }
    }
    for (const ProvinceId province : world.provinces.ids()) {
        // A province that nobody controls has no frontier to be placed in.
        if (const std::optional<CountryId>& controller = world.provinces[province].controller) {
            EXPECT_EQ(kept.position(*controller, province), fresh.position(*controller, province))
                << "province " << province.value;
        }
    }
}

std::vector<std::optional<CountryId>> controllers(const world::WorldState& world) {
    std::vector<std::optional<CountryId>> controllers;
    for (const world::ProvinceState& province : world.provinces) {
        controllers.push_back(province.controller);
    }
    return controllers;
}

// Brought up to date each day, through occupations, wars and capitulations, the frontiers are
// the ones found anew.
TEST(KeptFrontiers, AreTheOnesFoundAnewEveryDay) {
    sim::Simulation game = sim::Simulation::create(mapgen::MapGenParams{});
    Frontiers kept;
    u32 days_with_changed_hands = 0;
    u32 days_with_new_wars = 0;
    for (u32 day = 1; day <= 1000 && !HasFatalFailure(); ++day) {
        const auto before = controllers(game.world);
        const std::size_t wars_before = game.world.wars.size();
        for (int hour = 0; hour < 24; ++hour) {
            game.tick();
        }
        days_with_changed_hands += controllers(game.world) != before ? 1U : 0U;
        days_with_new_wars += game.world.wars.size() != wars_before ? 1U : 0U;

        SCOPED_TRACE(day);
        const WarTable wars(game.world);
        kept.update(game.geo, game.world, wars);
        expect_same(kept, Frontiers(game.geo, game.world, wars), game.world);
    }
    // Guards against an empty proof: had hardly any province or war changed, the comparison would
    // pass without testing the updates.
    EXPECT_GT(days_with_changed_hands, 50U);
    EXPECT_GT(days_with_new_wars, 2U);
}

} // namespace
} // namespace sim::ai
