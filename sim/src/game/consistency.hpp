#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

#include <optional>
#include <string>

namespace sim::save {

/// The first thing in a restored world that the rules could not handle: what is wrong, and where
/// in the file. A world without one plays on without a stop, and never comes to have one.
///
/// Only the structure is judged. The rules cope with every figure, however absurd, and with
/// whatever is merely unlikely: a path that leaps, a division at sea, a dead country at war.
std::optional<std::string> find_inconsistency(const geo::Geography& geo,
                                              const content::Content& content,
                                              const world::WorldState& world);

} // namespace sim::save
