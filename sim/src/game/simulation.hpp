#pragma once

#include "ai/situation.hpp"
#include "content/content.hpp"
#include "game/save.hpp"
#include "model/geo.hpp"
#include "model/map_params.hpp"
#include "model/orders.hpp"
#include "model/report.hpp"
#include "model/world.hpp"
#include "rules/hourly.hpp"
#include "rules/path_finder.hpp"
#include "rules/supply_network.hpp"
#include "rules/verdict.hpp"

#include <expected>
#include <memory>
#include <vector>

namespace sim::sim {

/// One game. The map parameters, the content, and the orders with the hours they were applied at
/// reproduce it to the bit. Nothing here knows which country a person plays.
struct Simulation {
    std::shared_ptr<const content::Content> content;
    geo::Geography geo;
    world::WorldState world;
    std::vector<Command> pending; ///< submitted and not yet applied, oldest first
    // Not part of the game, only of its speed: nothing in them is saved, and each is brought up to
    // date with the world before it is used, so a loaded game plays on as the one that was saved.
    logistics::SupplyMemo supply_memo;
    military::HourlySpace hourly_space;  ///< space that `tick` reuses
    ai::Workspace planning;              ///< kept by the opponents to spare work
    military::PathFinder::Memory routes; ///< kept by the route searches

    /// A new game on the base content, with every country played by the computer.
    static Simulation create(const mapgen::MapGenParams& params);

    static Simulation with_content(const mapgen::MapGenParams& params,
                                   std::shared_ptr<const content::Content> content);

    /// A saved game on the content that is loaded now, with its map generated again. It goes on
    /// exactly as the one that was saved.
    static std::expected<Simulation, save::SaveError>
    from_save(save::SaveGame saved, std::shared_ptr<const content::Content> content);

    save::SaveGame to_save() const;

    /// Queues an order. It is judged when it is applied.
    void submit(Command order);

    /// Checks and carries out one order at once.
    Verdict apply(const Command& order, TickReport& report);

    /// Applies the queue while time stands still.
    TickReport apply_pending();

    /// Applies the queue and runs one hour; if that ends a day, the day's rules too.
    TickReport tick();

    /// A hash of the world's saved form.
    u64 checksum() const;
};

} // namespace sim::sim
