#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

#include <vector>

namespace sim::economy {

/// One day of every country's economy: income, construction, production.
/// Returns the finished constructions, by country and then in queue order.
std::vector<Completed> daily(const geo::Geography& geo, const content::Content& content,
                             world::WorldState& world);

} // namespace sim::economy
