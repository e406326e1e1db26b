#pragma once

#include "model/map_params.hpp"
#include "support/rng.hpp"
#include "worldgen/noise.hpp"
#include "worldgen/raster.hpp"

#include <span>
#include <vector>

namespace sim::mapgen {

/// The look of one kind of noise.
struct Grain {
    float feature_size = 0; ///< cells, on a map of the default width; it scales with the width
    u32 octaves = 0;
};

/// Noise over the cells of a map, a row at a time.
class NoiseField {
public:
    NoiseField(u32 seed, Grain grain, u32 width);

    /// In [0, 1]; valid until the next call.
    std::span<const float> row(u32 y) { return rows_.row(coordinate(y)); }

private:
    float coordinate(u32 cells) const;
    std::vector<float> coordinates(u32 count) const;

    float scale_;
    float feature_size_;
    noise::FbmRows rows_;
};

/// The heights that the land is measured against.
struct Levels {
    float sea_level = 0;
    float top_level = 0; ///< the highest sampled elevation; other cells may lie higher

    /// From 0 at the sea level to 1 at the top level, and no further either way.
    float relative_height(float elevation) const;
};

/// The shape of the world, before it is divided.
struct Fields {
    Raster<float> elevation; ///< about -0.35 to 1
    LandMask land;           ///< without specks, so not everywhere what `elevation` says
    Levels levels;
    u32 moisture_seed = 0;

    /// It is read only once, so it is never stored.
    NoiseField moisture() const;
};

/// The map has at least one cell.
Fields build_fields(const MapGenParams& params, rng::Rng& rng);

/// Water from 0 (the deepest cell) to 127, land from 128 to 255 (the top level).
std::vector<u8> encode_elevation(const Fields& fields);

} // namespace sim::mapgen
