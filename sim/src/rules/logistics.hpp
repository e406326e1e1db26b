#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

#include <vector>

namespace sim::logistics {

/// A day's supply for every province and every trained division, with the fuel it burns and the
/// attrition of those that go short. Returns a `DivisionDestroyed` for each that did not survive.
std::vector<war::Event> daily(const geo::Geography& geo, const content::Content& content,
                              world::WorldState& world);

} // namespace sim::logistics
