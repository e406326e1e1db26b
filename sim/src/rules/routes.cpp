/*
 * Adds up the cost of a division's remaining steps and divides it by its speed.
 */
#include "rules/routes.hpp"

#include <utility>

namespace sim::military {

std::optional<u64> eta_hours(const geo::Geography& geo, const content::Content& content,
                             const world::WorldState& world, const Division& division) {
    if (!division.movement) {
        return std::nullopt;
    }
    u64 remaining = 0;
    u64 covered = division.movement->progress; // counts toward the first step only
    ProvinceId from = division.location;
    for (const ProvinceId to : division.movement->path) {
        // The exchange hands over this step's start and makes its end the next one's start.
        const u64 cost = step_cost(geo, content, world, std::exchange(from, to), to);
        remaining += saturating_sub(cost, std::exchange(covered, 0));
    }
    // A speed of 0 counts as 1, which avoids dividing by zero.
    return divide_up(remaining, std::max<u64>(march_speed(division), 1));
}

} // namespace sim::military
