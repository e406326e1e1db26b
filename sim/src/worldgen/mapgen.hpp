#pragma once

#include "model/geo.hpp"
#include "model/map_params.hpp"

#include <optional>

namespace sim::mapgen {

// The largest map, in cells.
inline constexpr u32 MAX_SIDE = 16'384;
inline constexpr u32 MAX_CELLS = 1U << 25;

/// The map of these parameters, the same to the bit on every machine.
/// A map without cells, or beyond the limits, stops the call.
geo::Geography generate(const MapGenParams& params);

/// `generate` for the parameters of a save, which may be damaged: nothing if the size is impossible
/// or the map has another number of provinces. Both are found before most of the work.
std::optional<geo::Geography> regenerate(const MapGenParams& params, std::size_t province_count);

} // namespace sim::mapgen
