#pragma once

#include "model/ids.hpp"
#include "worldgen/raster.hpp"

namespace sim::mapgen {

// The range of what entering a cell costs.
inline constexpr u8 MIN_CELL_COST = 6;
inline constexpr u8 MAX_CELL_COST = 18;

/// The cell that each province grows from; all different.
using Seeds = IdList<ProvinceId, Cell>;

/// Gives each cell to the seed with the cheapest way to it that never crosses the coast.
///
/// A step costs the entered cell's cost times 10, or times 14 across a corner. Cells are settled in
/// the order of their total cost, then of their position, and a cell that is offered its cheapest
/// cost twice takes the first offer. Every cell must have a way to some seed.
Raster<ProvinceId> claim_cells(const LandMask& land, const Raster<u8>& costs, const Seeds& seeds);

} // namespace sim::mapgen
