#pragma once

// The colours of the map modes.

#include "content/terrain.hpp"
#include "model/ids.hpp"
#include "model/world.hpp"

namespace views {

using sim::u16;
using sim::world::Color;

inline constexpr Color SEA_COLOR{36, 62, 105}; ///< also land without a state, where states count
inline constexpr Color UNOWNED_COLOR{120, 120, 120}; ///< land without an owner
inline constexpr Color NO_FACTORIES_COLOR{135, 135, 130};
inline constexpr Color UNSEEN_SUPPLY_COLOR{95, 95,
                                           90}; ///< land whose supply the player may not see

Color terrain_color(sim::geo::Terrain terrain);

/// A light colour of its own for each state, from a hash of its identifier: neighbours rarely
/// match.
Color state_color(sim::StateId state);

/// From red at 0 through yellow at 500 to green at 1000 permille and above.
Color supply_color(u16 permille);

/// From pale yellow at 0 through orange at 0.5 to dark red at 1; `t` is clamped to that range.
Color ramp(float t);

} // namespace views
