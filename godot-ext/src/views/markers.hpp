#pragma once

// Points of interest on the map, beside the stacks.

#include "model/geo.hpp"
#include "model/world.hpp"

#include <vector>

namespace views {

/// One point per battle of the last hour, in their order: midway between the contested province
/// and the province of its first attacker, or the contested province itself without one.
std::vector<sim::geo::Point> battle_markers(const sim::geo::Geography& geo,
                                            const sim::world::WorldState& world);

struct Capital {
    sim::CountryId owner;
    sim::geo::Point pos;
};

/// The capital of every living country, in country order.
std::vector<Capital> capitals(const sim::geo::Geography& geo, const sim::world::WorldState& world);

} // namespace views
