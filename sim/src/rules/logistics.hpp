#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/supply_network.hpp"
#include "support/groups.hpp"

#include <vector>

namespace sim::logistics {

/// A day's supply for every province and every trained division, with the fuel it burns and the
/// attrition of those that go short. Returns a `DivisionDestroyed` for each that did not survive.
/// `memo` is the game's, and carries the supply levels over from one day to the next.
std::vector<war::Event> daily(const geo::Geography& geo, const content::Content& content,
                              world::WorldState& world, SupplyMemo& memo);

/// The same, with `held` the world's `economy::held_states_by_country`, found by the caller.
std::vector<war::Event> daily(const geo::Geography& geo, const content::Content& content,
                              world::WorldState& world, SupplyMemo& memo,
                              const Groups<CountryId, StateId>& held);

} // namespace sim::logistics
