#include "methods/events.hpp"
#include "methods/game.hpp"
#include "methods/narrow.hpp"

#include <optional>

namespace quorvel {

namespace {

/// Twelve days, an hour at a time.
constexpr int DEMO_TICKS = 288;

/// The owner of the first neighbour, with an owner other than `player`, of the lowest-numbered
/// province that `player` owns and that has one.
std::optional<sim::CountryId> first_enemy(const sim::sim::Simulation& game, sim::CountryId player) {
    for (const sim::ProvinceId province : game.world.owned_by(player)) {
        for (const sim::ProvinceId neighbor : game.geo.provinces[province].neighbors) {
            const std::optional<sim::CountryId> owner = game.world.provinces[neighbor].owner;
            if (owner && *owner != player) {
                return owner;
            }
        }
    }
    return std::nullopt;
}

void append_events(Array& events, const sim::sim::TickReport& report) {
    for (const sim::war::Event& event : report.events) {
        events.push_back(event_dict(event));
    }
}

} // namespace

Array QuorvelGame::demo_war(std::int64_t player) {
    Array events;
    const auto country = narrow_unless_negative<sim::CountryId>(player);
    const auto enemy = country ? first_enemy(game_, *country) : std::nullopt;
    if (!enemy) {
        return events;
    }
    // Orders queued before go first; a refused declaration is not reported, and the war goes on.
    game_.submit(sim::sim::DeclareWar{.country = *country, .target = *enemy});
    append_events(events, game_.apply_pending());

    const sim::ProvinceId destination = game_.world.countries[*enemy].capital;
    for (const sim::military::Division& division : game_.world.divisions) {
        if (division.owner == *country && division.is_ready()) {
            game_.submit(sim::sim::MoveDivision{
                .country = *country, .division = division.id, .target = destination});
        }
    }
    // Moves without a route are refused silently.
    game_.apply_pending();

    for (int hour = 0; hour < DEMO_TICKS; ++hour) {
        append_events(events, game_.tick());
    }
    return events;
}

} // namespace quorvel
