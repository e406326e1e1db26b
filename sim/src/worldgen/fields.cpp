#include "worldgen/fields.hpp"

#include "worldgen/components.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace sim::mapgen {
namespace {

constexpr float UNSCALED_WIDTH = 1600; // cells

constexpr Grain CONTINENTS{.feature_size = 380, .octaves = 3};
constexpr Grain DETAIL{.feature_size = 70, .octaves = 4};
constexpr Grain MOISTURE{.feature_size = 220, .octaves = 4};
constexpr float CONTINENTS_WEIGHT = 0.72F;
constexpr float DETAIL_WEIGHT = 0.28F;

// The ground sinks toward the borders, within these shares of the width and the height.
constexpr float SIDE_MARGIN = 0.1F;
constexpr float POLAR_MARGIN = 0.12F;
constexpr float BORDER_DROP = 0.35F;

constexpr std::size_t SAMPLE_STRIDE = 7; // cells
constexpr float MIN_LAND_RATIO = 0.05F;
constexpr float MAX_LAND_RATIO = 0.95F;
constexpr u32 MIN_ISLAND = 80; // cells
constexpr u32 MIN_LAKE = 400;  // cells

/// How far each of `size` columns or rows is from the nearer border: 0 on it, 1 beyond the margin.
std::vector<float> inwardness(u32 size, float margin_share) {
    const float margin = margin_share * static_cast<float>(size);
    std::vector<float> shares(size);
    for (u32 i = 0; i < size; ++i) {
        shares[i] = std::min(static_cast<float>(std::min(i, size - 1 - i)) / margin, 1.0F);
    }
    return shares;
}

Raster<float> raise_ground(const MapGenParams& params, rng::Rng& rng) {
    NoiseField continents(rng.next_u32(), CONTINENTS, params.width);
    NoiseField details(rng.next_u32(), DETAIL, params.width);
    const std::vector<float> columns = inwardness(params.width, SIDE_MARGIN);
    const std::vector<float> rows = inwardness(params.height, POLAR_MARGIN);

    Raster<float> elevation{params.width, params.height};
    for (u32 y = 0; y < params.height; ++y) {
        const std::span<const float> continent = continents.row(y);
        const std::span<const float> detail = details.row(y);
        const std::span<float> row = elevation.row(y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            const float ground = CONTINENTS_WEIGHT * continent[x] + DETAIL_WEIGHT * detail[x];
            const float inward = noise::smoothstep(std::min(columns[x], rows[y]));
            row[x] = ground - (1.0F - inward) * BORDER_DROP;
        }
    }
    return elevation;
}

/// No elevation is a negative zero or not a number, so `<` orders the samples totally.
Levels find_levels(const Raster<float>& elevation, float land_ratio) {
    std::vector<float> samples(divide_up(elevation.cells.size(), SAMPLE_STRIDE));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = elevation.cells[i * SAMPLE_STRIDE];
    }
    const float water_ratio = 1.0F - std::clamp(land_ratio, MIN_LAND_RATIO, MAX_LAND_RATIO);
    const auto shore =
        samples.begin() + saturate<u32>(water_ratio * static_cast<float>(samples.size() - 1));
    std::ranges::nth_element(samples, shore);
    return {.sea_level = *shore, .top_level = *std::max_element(shore, samples.end())};
}

LandMask flood(const Raster<float>& elevation, float sea_level) {
    LandMask land{elevation.width, elevation.height};
    std::ranges::transform(elevation.cells, land.cells.begin(), [=](float height) {
        return height > sea_level ? Surface::Land : Surface::Water;
    });
    // In this order: a sunk island counts toward the size of the lake around it.
    remove_small_components(land, Surface::Land, MIN_ISLAND);
    remove_small_components(land, Surface::Water, MIN_LAKE);
    return land;
}

constexpr float MIN_WHOLE = 0.000001F;

/// `part / whole` within [0, 1], also for a `whole` of nothing.
float fraction(float part, float whole) {
    return std::clamp(part / std::max(whole, MIN_WHOLE), 0.0F, 1.0F);
}

/// The lowest of some heights. None is a negative zero or not a number, so the lowest is one
/// value however the comparisons are grouped: four running minimums side by side in one vector,
/// and then the lowest of them.
float lowest(std::span<const float> heights) {
    using Lanes = float __attribute__((vector_size(16)));
    constexpr std::size_t LANES = sizeof(Lanes) / sizeof(float);
    float low = heights.front();
    Lanes lows = {low, low, low, low};
    std::size_t i = 0;
    for (; i + LANES <= heights.size(); i += LANES) {
        Lanes next;
        std::memcpy(&next, heights.data() + i, sizeof next);
        lows = next < lows ? next : lows;
    }
    for (std::size_t lane = 0; lane < LANES; ++lane) {
        low = std::min(low, lows[lane]);
    }
    for (; i < heights.size(); ++i) {
        low = std::min(low, heights[i]);
    }
    return low;
}

/// All ones if `condition` holds, else all zeros.
u32 mask_of(bool condition) {
    return 0U - static_cast<u32>(condition);
}

/// `a` where `mask` is all ones, `b` where it is all zeros: a choice of bits, not a branch.
float pick(u32 mask, float a, float b) {
    return std::bit_cast<float>((std::bit_cast<u32>(a) & mask) | (std::bit_cast<u32>(b) & ~mask));
}

/// The byte of a cell's height, as `encode_elevation` says: each cell rounds as `fraction` of its
/// height above or below the sea level does, with the same divisor and the same clamp. Both kinds
/// of cell take the same steps, and each choice picks bits instead of branching: a compiler may not
/// run a floating-point step that the plain code skips, since it could trap, so only a loop written
/// this way runs in the vector unit. The share times 127 lies within [0, 127], where `saturate` is
/// the plain conversion.
class ShadeScale {
public:
    ShadeScale(Levels levels, float deepest)
        : sea_level_(levels.sea_level),
          land_whole_(std::max(levels.top_level - levels.sea_level, MIN_WHOLE)),
          water_whole_(std::max(deepest, MIN_WHOLE)) {}

    u8 shade(float height, Surface surface) const {
        const u32 land = mask_of(surface == Surface::Land);
        const float quotient = pick(land, height - sea_level_, sea_level_ - height) /
                               pick(land, land_whole_, water_whole_);
        const float share =
            pick(mask_of(quotient < 0.0F), 0.0F, pick(mask_of(1.0F < quotient), 1.0F, quotient));
        const auto steps = static_cast<u32>(static_cast<i32>(share * 127.0F));
        return static_cast<u8>(((128 + steps) & land) | ((127 - steps) & ~land));
    }

private:
    float sea_level_;
    float land_whole_;
    float water_whole_;
};

} // namespace

NoiseField::NoiseField(u32 seed, Grain grain, u32 width)
    : scale_(static_cast<float>(width) / UNSCALED_WIDTH), feature_size_(grain.feature_size),
      rows_(seed, coordinates(width), grain.octaves) {}

float NoiseField::coordinate(u32 cells) const {
    return static_cast<float>(cells) / scale_ / feature_size_;
}

std::vector<float> NoiseField::coordinates(u32 count) const {
    std::vector<float> all(count);
    for (u32 i = 0; i < count; ++i) {
        all[i] = coordinate(i);
    }
    return all;
}

float Levels::relative_height(float elevation) const {
    return fraction(elevation - sea_level, top_level - sea_level);
}

NoiseField Fields::moisture() const {
    return {moisture_seed, MOISTURE, land.width};
}

Fields build_fields(const MapGenParams& params, rng::Rng& rng) {
    Raster<float> elevation = raise_ground(params, rng);
    const u32 moisture_seed = rng.next_u32();
    const Levels levels = find_levels(elevation, params.land_ratio);
    LandMask land = flood(elevation, levels.sea_level);
    return {std::move(elevation), std::move(land), levels, moisture_seed};
}

std::vector<u8> encode_elevation(const Fields& fields) {
    const Levels levels = fields.levels;
    const float deepest = levels.sea_level - lowest(fields.elevation.cells);
    const ShadeScale scale(levels, deepest);
    std::vector<u8> bytes(fields.land.cells.size());
    const std::span<u8> out = bytes;
    const std::span<const float> heights = fields.elevation.cells;
    const std::span<const Surface> surfaces = fields.land.cells;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = scale.shade(heights[i], surfaces[i]);
    }
    return bytes;
}

} // namespace sim::mapgen
