#pragma once

#include "model/geo.hpp"
#include "support/rng.hpp"
#include "worldgen/fields.hpp"
#include "worldgen/growth.hpp"

namespace sim::mapgen {

using Provinces = IdList<ProvinceId, geo::ProvinceGeo>;

/// One seed for each province: those on land, those at sea, and then one in the first cell of every
/// island and lake that none of those can reach.
Seeds scatter_seeds(const LandMask& land, const MapGenParams& params, rng::Rng& rng);

/// The province of every cell. Noisy costs make the borders wind.
Raster<ProvinceId> grow_provinces(const LandMask& land, const Seeds& seeds, rng::Rng& rng);

/// The terrain of a land province, from its means. `latitude` runs from 0 in the cold north to 1.
geo::Terrain classify(float elevation, float moisture, float latitude, Levels levels);

/// The records of the `count` provinces of `map`, still without names, landmasses and states.
Provinces survey_provinces(const Raster<ProvinceId>& map, std::size_t count, const Fields& fields);

} // namespace sim::mapgen
