/*
 * Turns map parameters into a finished geography in two steps. An outline yields the fields and
 * the province seeds; completion grows, surveys and names the provinces, then derives landmasses
 * and states from them. Both entry points check the size first, because the fields need at least
 * one cell.
 */
#include "worldgen/mapgen.hpp"

#include "support/names.hpp"
#include "support/stop.hpp"
#include "support/text.hpp"
#include "worldgen/fields.hpp"
#include "worldgen/provinces.hpp"
#include "worldgen/states.hpp"

// All stages draw from one random stream, so their order is part of the result.

namespace sim::mapgen {
namespace {

bool has_possible_size(const MapGenParams& params) {
    const u64 cells = u64{params.width} * params.height;
    // The side limits alone would admit 16,384 by 16,384, which is 2^28 cells, eight times
    // MAX_CELLS.
    return cells > 0 && cells <= MAX_CELLS && params.width <= MAX_SIDE && params.height <= MAX_SIDE;
}

/// A map as far as is needed to count its provinces.
struct Outline {
    explicit Outline(const MapGenParams& params)
        : rng(rng::Rng::create(params.seed)), fields(build_fields(params, rng)),
          seeds(scatter_seeds(fields.land, params, rng)) {}

    // Members initialise in declaration order, and each initialiser uses the ones before it, so
    // this order must stay.
    rng::Rng rng;
    Fields fields;
    Seeds seeds;
};

geo::Geography complete(const MapGenParams& params, Outline& outline) {
    // These names refer to the outline's own members, so the draws below continue its stream.
    auto& [rng, fields, seeds] = outline;
    geo::Geography geo{.params = params, .width = params.width, .height = params.height};
    names::NameGen names;

    Raster<ProvinceId> map = grow_provinces(fields.land, seeds, rng);
    geo.provinces = survey_provinces(map, seeds.size(), fields);
    for (geo::ProvinceGeo& province : geo.provinces) {
        province.name = names.place(rng);
    }

    geo.landmasses = number_landmasses(geo.provinces);
    geo.states = build_states(geo.provinces, geo.landmasses, rng);
    for (geo::StateGeo& state : geo.states) {
        state.name = names.place(rng);
    }

    // The move empties the raster's cells, so whatever reads them must come earlier.
    geo.province_map = std::move(map.cells);
    geo.elevation = encode_elevation(fields);
    geo.steps = geo::Steps(geo.provinces);
    return geo;
}

} // namespace

geo::Geography generate(const MapGenParams& params) {
    if (!has_possible_size(params)) {
        stop(concat("cannot generate a map of ", params.width, " by ", params.height, " cells"));
    }
    Outline outline(params);
    return complete(params, outline);
}

std::optional<geo::Geography> regenerate(const MapGenParams& params, std::size_t province_count) {
    if (!has_possible_size(params)) {
        return std::nullopt;
    }
    Outline outline(params);
    // Each seed becomes one province, so the count is known before any growing.
    if (outline.seeds.size() != province_count) {
        return std::nullopt;
    }
    return complete(params, outline);
}

} // namespace sim::mapgen
