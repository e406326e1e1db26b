#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "support/groups.hpp"

#include <vector>

namespace sim::economy {

/// One day of every country's economy: income, construction, production.
/// Returns the finished constructions, by country and then in queue order.
std::vector<Completed> daily(const geo::Geography& geo, const content::Content& content,
                             world::WorldState& world);

/// The same, with `held` the world's `held_states_by_country`, found by the caller.
std::vector<Completed> daily(const content::Content& content, world::WorldState& world,
                             const Groups<CountryId, StateId>& held);

} // namespace sim::economy
