#include "worldgen/provinces.hpp"

#include "worldgen/components.hpp"

#include <algorithm>
#include <cmath>

namespace sim::mapgen {
namespace {

constexpr float MIN_SEED_SPACING = 4; // cells

// A seed stays this far inside its grid square, as a share of the side: over a cell, so no two
// meet.
constexpr float SEED_MARGIN = 0.15F;
constexpr float SEED_JITTER = 0.7F;

constexpr Grain BORDERS{.feature_size = 9, .octaves = 2};

/// The side of the squares that divide `area` cells into `wanted` provinces.
float seed_spacing(std::size_t area, u32 wanted) {
    const float each = static_cast<float>(area) / static_cast<float>(std::max(wanted, 1U));
    return std::max(std::sqrt(each), MIN_SEED_SPACING);
}

/// Tries one spot in each square of a grid, and keeps those that fall on `surface`.
void seed_grid(const LandMask& land, Surface surface, float spacing, rng::Rng& rng, Seeds& seeds) {
    const auto squares = [&](u32 cells) {
        return saturate<u32>(std::ceil(static_cast<float>(cells) / spacing));
    };
    const auto spot_in = [&](u32 square) {
        const float first = static_cast<float>(square) + SEED_MARGIN;
        return saturate<u32>((rng.next_f32() * SEED_JITTER + first) * spacing);
    };
    const u32 columns = squares(land.width);
    const u32 rows = squares(land.height);
    for (u32 row = 0; row < rows; ++row) {
        for (u32 column = 0; column < columns; ++column) {
            const u32 x = spot_in(column);
            const u32 y = spot_in(row);
            if (x < land.width && y < land.height && land.row(y)[x] == surface) {
                seeds.push_back(y * land.width + x);
            }
        }
    }
}

void seed_unreachable(const LandMask& land, Seeds& seeds) {
    const Components components(land, Contact::EdgeOrCorner);
    std::vector<bool> seeded(components.runs().size());
    for (const Cell seed : seeds) {
        seeded[components.component_of(seed)] = true;
    }
    for (const Components::Run& run : components.runs()) {
        if (!seeded[run.component]) {
            seeded[run.component] = true;
            seeds.push_back(run.begin);
        }
    }
}

/// The sums over the cells of one province.
struct Sums {
    u64 x = 0;
    u64 y = 0;
    // Of land only. These two round, so they must be added up in cell order.
    double elevation = 0;
    double moisture = 0;
    u32 count = 0;
    Surface surface = Surface::Water;

    float mean(auto sum) const { return static_cast<float>(static_cast<double>(sum) / count); }
};

IdList<ProvinceId, Sums> sum_cells(const Raster<ProvinceId>& map, std::size_t count,
                                   const Fields& fields) {
    IdList<ProvinceId, Sums> all(count);
    NoiseField moisture_field = fields.moisture();
    for (u32 y = 0; y < map.height; ++y) {
        const std::span<const float> elevation = fields.elevation.row(y);
        const std::span<const float> moisture = moisture_field.row(y);
        for_each_run(map.row(y), [&](u32 begin, u32 end) {
            Sums& sums = all[map.row(y)[begin]];
            const u32 length = end - begin;
            sums.count += length;
            sums.x += u64{begin + end - 1} * length / 2;
            sums.y += u64{y} * length;
            sums.surface = fields.land.row(y)[begin];
            if (sums.surface == Surface::Land) {
                for (u32 x = begin; x < end; ++x) {
                    sums.elevation += static_cast<double>(elevation[x]);
                    sums.moisture += static_cast<double>(moisture[x]);
                }
            }
        });
    }
    return all;
}

void link(geo::ProvinceGeo& a, geo::ProvinceGeo& b) {
    const auto place = std::ranges::lower_bound(a.neighbors, b.id);
    if (place == a.neighbors.end() || *place != b.id) {
        a.neighbors.insert(place, b.id);
        b.neighbors.insert(std::ranges::lower_bound(b.neighbors, a.id), a.id);
        a.coastal |= a.is_land() && !b.is_land();
        b.coastal |= b.is_land() && !a.is_land();
    }
}

/// A longest stretch of cells of one province in a row.
struct Run {
    u32 end = 0;
    ProvinceId province;
};

void find_runs(std::span<const ProvinceId> row, std::vector<Run>& runs) {
    runs.clear();
    for_each_run(row, [&](u32 begin, u32 end) { runs.push_back({end, row[begin]}); });
}

/// Links the provinces that meet across a cell edge: in a row, where one run ends and the next
/// begins; across rows, where a run overlaps a run of the row above. Each such pair of runs stands
/// for the pairs of cells that the plain way compares one by one, and the order of the links does
/// not matter: a province's neighbours are a set, and its coast is an or.
void link_neighbors(const Raster<ProvinceId>& map, Provinces& provinces) {
    std::vector<Run> above;
    std::vector<Run> runs;
    for (u32 y = 0; y < map.height; ++y) {
        find_runs(map.row(y), runs);
        for (std::size_t i = 1; i < runs.size(); ++i) {
            link(provinces[runs[i - 1].province], provinces[runs[i].province]);
        }
        // Both rows are divided into runs from the first cell to the last, so the two current
        // runs always overlap, and the one that ends first gives way.
        for (std::size_t i = 0, j = 0; i < runs.size() && j < above.size();) {
            if (runs[i].province != above[j].province) {
                link(provinces[runs[i].province], provinces[above[j].province]);
            }
            const u32 end = std::min(runs[i].end, above[j].end);
            i += runs[i].end == end ? 1U : 0U;
            j += above[j].end == end ? 1U : 0U;
        }
        std::swap(above, runs);
    }
}

} // namespace

Seeds scatter_seeds(const LandMask& land, const MapGenParams& params, rng::Rng& rng) {
    const auto counted = static_cast<std::size_t>(std::ranges::count(land.cells, Surface::Land));
    const std::size_t land_area = std::max(counted, 1UZ);
    const std::size_t sea_area = std::max(land.cells.size() - land_area, 1UZ);
    Seeds seeds;
    seed_grid(land, Surface::Land, seed_spacing(land_area, params.land_provinces), rng, seeds);
    seed_grid(land, Surface::Water, seed_spacing(sea_area, params.sea_provinces), rng, seeds);
    seed_unreachable(land, seeds);
    return seeds;
}

Raster<ProvinceId> grow_provinces(const LandMask& land, const Seeds& seeds, rng::Rng& rng) {
    NoiseField roughness(rng.next_u32(), BORDERS, land.width);
    Raster<u8> costs{land.width, land.height};
    for (u32 y = 0; y < land.height; ++y) {
        const std::span<const float> shares = roughness.row(y);
        const std::span<u8> row = costs.row(y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            // The noise lies within [0, 1], up to a rounding, so the steps lie far within (-1,
            // 255), where `saturate<u8>` is the plain conversion: no branch, so the loop runs in
            // the vector unit.
            constexpr float RANGE = MAX_CELL_COST - MIN_CELL_COST;
            row[x] = static_cast<u8>(MIN_CELL_COST + static_cast<i32>(shares[x] * RANGE));
        }
    }
    return claim_cells(land, costs, seeds);
}

geo::Terrain classify(float elevation, float moisture, float latitude, Levels levels) {
    using enum geo::Terrain;
    const float height = levels.relative_height(elevation);
    const float warmth = (latitude * 0.85F + 0.15F) - height * 0.35F;
    if (height > 0.52F) {
        return Mountains;
    }
    if (height > 0.34F) {
        return Hills;
    }
    if (warmth < 0.21F) {
        return Tundra;
    }
    if (moisture < 0.46F && warmth > 0.55F) {
        return Desert;
    }
    if (moisture > 0.6F && height < 0.1F) {
        return Marsh;
    }
    return moisture > 0.52F ? Forest : Plains;
}

Provinces survey_provinces(const Raster<ProvinceId>& map, std::size_t count, const Fields& fields) {
    Provinces provinces;
    provinces.reserve(count);
    for (const Sums& sums : sum_cells(map, count, fields)) {
        const bool is_land = sums.surface == Surface::Land;
        const geo::Point center{sums.mean(sums.x), sums.mean(sums.y)};
        const float latitude = center.y / static_cast<float>(map.height);
        provinces.push_back({
            .center = center,
            .id = provinces.next_id(),
            .area = sums.count,
            .kind = is_land ? geo::ProvinceKind::Land : geo::ProvinceKind::Sea,
            .terrain = is_land ? classify(sums.mean(sums.elevation), sums.mean(sums.moisture),
                                          latitude, fields.levels)
                               : geo::Terrain::Ocean,
        });
    }
    link_neighbors(map, provinces);
    return provinces;
}

} // namespace sim::mapgen
