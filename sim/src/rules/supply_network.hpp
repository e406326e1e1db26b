#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

namespace sim::logistics {

/// The permille of supply that arrives over a route of this cost.
u64 attenuation(const content::Rules& rules, u64 cost);

/// The supply level of every province.
///
/// A country's hubs are the seats of the states it holds. Its root is its capital while it controls
/// that, otherwise the hub with the best infrastructure. Supply flows from every hub that is
/// connected to the root, over land the country controls, along the cheapest route.
IdList<ProvinceId, u16> supply_levels(const geo::Geography& geo, const content::Content& content,
                                      const world::WorldState& world);

} // namespace sim::logistics
