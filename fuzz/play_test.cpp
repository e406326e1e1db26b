// The harness that every fuzz target plays its games through must see a loaded game that goes apart
// from the one that was saved, even one whose world loads right and goes apart only as it plays on.

#include "fuzz/play.hpp"
#include "model/ids.hpp"
#include "model/orders.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

/// A game that waits to carry out an order which changes its world.
sim::sim::Simulation with_pending_war() {
    sim::sim::Simulation game = sim::sim::Simulation::create(fuzz::SMALL_MAP);
    game.submit(sim::sim::DeclareWar{sim::CountryId::from(0), sim::CountryId::from(1)});
    return game;
}

/// Loads as `Simulation::from_save` does, but forgets the orders that wait.
std::expected<sim::sim::Simulation, sim::save::SaveError>
load_without_pending(sim::save::SaveGame saved,
                     std::shared_ptr<const sim::content::Content> content) {
    saved.pending.clear();
    return sim::sim::Simulation::from_save(std::move(saved), std::move(content));
}

TEST(FuzzHarness, PassesAGameThatLoadsAsItWasSaved) {
    EXPECT_EQ(fuzz::reload_fault(with_pending_war(), 0, &sim::sim::Simulation::from_save),
              std::nullopt);
    EXPECT_EQ(fuzz::reload_fault(with_pending_war(), 30, &sim::sim::Simulation::from_save),
              std::nullopt);
}

TEST(FuzzHarness, ReportsAGameThatGoesApartOnlyAfterItIsLoaded) {
    EXPECT_EQ(fuzz::reload_fault(with_pending_war(), 0, &load_without_pending),
              std::optional<std::string>("a loaded game goes another way"));
}

} // namespace
