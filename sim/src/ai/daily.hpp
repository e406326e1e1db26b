#pragma once

#include "ai/situation.hpp"
#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/orders.hpp"
#include "model/world.hpp"

#include <vector>

namespace sim::ai {

/// The day's orders of every living country that the computer plays, in the order to apply them.
///
/// The opponents remember nothing and do nothing that a player could not: all of them plan against
/// the same unchanged world, of which only the random generator moves on.
///
/// `held` is the world's `economy::held_states_by_country`, found by the caller.
std::vector<sim::Command> daily(const geo::Geography& geo, const content::Content& content,
                                world::WorldState& world, Workspace& kept,
                                const Groups<CountryId, StateId>& held);

/// The same, with nothing kept from an earlier day.
std::vector<sim::Command> daily(const geo::Geography& geo, const content::Content& content,
                                world::WorldState& world);

} // namespace sim::ai
