#pragma once

// The ready divisions gathered into the stacks the map draws.

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

#include <vector>

namespace views {

using sim::i64;
using sim::u32;

/// The symbol a stack is drawn with, from the battalions of all its divisions.
enum class StackSymbol : sim::u8 { Infantry = 0, Motorized = 1, Armored = 2, Artillery = 3 };

struct UnitStack {
    sim::CountryId owner;
    /// The location of the first division, or, for stacks per state, −(location + 1).
    i64 province = 0;
    std::vector<sim::DivisionId> ids; ///< ascending
    sim::geo::Point pos;
    bool moving = false;               ///< per province only, when the first division marches
    std::vector<sim::geo::Point> path; ///< while moving: `pos`, then the centre of every step
    u32 organization = 0;              ///< the averages over the divisions, truncated
    u32 strength = 0;
    u32 supply = 0;
    StackSymbol kind = StackSymbol::Infantry;
};

/// Per province, the divisions of one owner share a stack when they stand still or take the same
/// step with the same progress; per state, all those of one owner in one state share one, and
/// those outside any state one more. Divisions in training are left out. Stacks are ordered by
/// place, owner, next step and progress.
std::vector<UnitStack> unit_stacks(const sim::geo::Geography& geo,
                                   const sim::content::Content& content,
                                   const sim::world::WorldState& world, bool per_state);

} // namespace views
