#pragma once

#include "model/world.hpp"
#include "rules/population.hpp"

#include <vector>

namespace sim::war {

/// Ends every country at war that holds less than a quarter of its people, or less than half and
/// not its capital. Its land goes to the occupiers, the land it occupied goes back to its owners,
/// and its divisions, wars and building projects are gone. Each country is judged on the map that
/// the capitulations before it left. Returns a `Capitulated` for each.
std::vector<Event> check_capitulations(world::WorldState& world);

/// The same, with `holds` the survey of the world's land as it is now.
std::vector<Event> check_capitulations(world::WorldState& world, population::Holds holds);

} // namespace sim::war
