#pragma once

// How divisions that are out of battle make good their losses.

#include "model/world.hpp"

namespace sim::war {

/// An hour's organisation for a trained division that did not fight in it.
void recover(military::Division& division);

/// A day's replacements for every weakened division that did not fight in the last hour, paid in
/// manpower and equipment. When a country runs short, its older divisions get what there is.
void reinforce(world::WorldState& world);

} // namespace sim::war
