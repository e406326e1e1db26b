/*
 * Checks claim_cells against a plain priority-queue search that must give the same owner for each
 * cell. For a case and a seed, one random generator passes through the making of the ground, the
 * scattering of seeds and the drawing of costs, in that order, so the seed fixes the whole input.
 * Both searches then read the same land, costs and seeds, and their rasters are compared. The
 * cases vary the shape of the map, the crowding of provinces and the spread of costs, since edges
 * and ties are where two searches would most easily part.
 */
#include "worldgen/fields.hpp"
#include "worldgen/growth.hpp"
#include "worldgen/provinces.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <queue>
#include <string>
#include <tuple>

namespace sim::mapgen {
namespace {

/// Province growth as its rule is written: one queue of offers, the cheapest first, then by cell,
/// then by province; a cell goes to the first offer popped for it.
Raster<ProvinceId> grow_by_queue(const LandMask& land, const Raster<u8>& costs,
                                 const Seeds& seeds) {
    struct Step {
        i32 dx;
        i32 dy;
        u32 length;
    };
    // A diagonal step is 14 to a straight step's 10, close to the square root of two in whole
    // numbers. Entering a cell of cost 3 would add 30 from the side and 42 from a corner.
    constexpr auto STEPS = std::to_array<Step>({{-1, 0, 10},
                                                {+1, 0, 10},
                                                {0, -1, 10},
                                                {0, +1, 10},
                                                {-1, -1, 14},
                                                {+1, -1, 14},
                                                {-1, +1, 14},
                                                {+1, +1, 14}});
    using Offer = std::tuple<u32, Cell, u32>;
    // std::greater puts the smallest tuple on top, and tuples compare from left to right: (30, 7,
    // 5) is popped before (30, 8, 2), because the cell is compared before the province.
    std::priority_queue<Offer, std::vector<Offer>, std::greater<>> offers;
    // The lowest total offered to a cell so far. It starts at the maximum so that the first real
    // offer gets through.
    std::vector<u32> best(land.cells.size(), std::numeric_limits<u32>::max());
    std::vector<std::optional<ProvinceId>> owners(land.cells.size());
    for (const ProvinceId province : seeds.ids()) {
        // A total of 0 cannot be undercut by an unsigned offer, so no neighbour can make an offer
        // for a seed's cell.
        best[seeds[province]] = 0;
        offers.emplace(0, seeds[province], province.value);
    }
    // Signed sizes let a step left from column 0 give -1, which the bounds check catches; unsigned
    // arithmetic would wrap round.
    const auto width = static_cast<i32>(land.width);
    const auto height = static_cast<i32>(land.height);
    while (!offers.empty()) {
        const auto [total, cell, province] = offers.top();
        offers.pop();
        // A cheaper offer is queued beside the older one, not in place of it, so offers for a cell
        // that already has an owner still come up and are dropped here.
        if (owners[cell]) {
            continue;
        }
        owners[cell] = ProvinceId{province};
        const auto x = static_cast<i32>(cell % land.width);
        const auto y = static_cast<i32>(cell / land.width);
        for (const auto [dx, dy, length] : STEPS) {
            if (x + dx < 0 || x + dx >= width || y + dy < 0 || y + dy >= height) {
                continue;
            }
            const auto next = static_cast<Cell>((y + dy) * width + x + dx);
            // Growth stays on its own surface, land to land or water to water. A diagonal step
            // needs only its two end cells to match, so it passes between two cells of the other
            // surface that meet at the corner.
            if (owners[next] || land.cells[next] != land.cells[cell]) {
                continue;
            }
            // The cost is that of the cell entered, not of the one left.
            const u32 offer = length * costs.cells[next] + total;
            // Strictly less: an equal offer that comes later is not queued. If province 5 has
            // offered 30 for a cell, a later 30 from province 2 changes nothing.
            if (offer < best[next]) {
                best[next] = offer;
                offers.emplace(offer, next, province);
            }
        }
    }
    Raster<ProvinceId> map{land.width, land.height};
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // A cell that was never reached makes value() throw, so the test fails instead of
        // comparing a map with gaps.
        map.cells[i] = owners[i].value(); // every cell has a seed within reach
    }
    return map;
}

enum class Ground : u8 { Generated, Speckled };
enum class Costs : u8 { Noisy, AllLowest, AllHighest };

struct Case {
    const char* name;
    Ground ground;
    Costs costs;
    MapGenParams params;
};

// Makes the surface for a case. Both branches draw from rng, so the seeds and costs drawn
// afterwards depend on which one ran.
LandMask ground_of(const Case& test, rng::Rng& rng) {
    if (test.ground == Ground::Generated) {
        return build_fields(test.params, rng).land;
    }
    // Islands and lakes of a cell or two, many touching only at a corner.
    LandMask land{test.params.width, test.params.height};
    for (Surface& surface : land.cells) {
        // Land on one draw in three, each cell on its own, which breaks both surfaces into small
        // pieces.
        surface = rng.below(3) == 0 ? Surface::Land : Surface::Water;
    }
    return land;
}

// Only Noisy draws from rng; the two level choices leave it untouched and give equal costs, so
// that many paths tie.
Raster<u8> costs_of(const Case& test, u32 width, u32 height, rng::Rng& rng) {
    Raster<u8> costs{width, height};
    for (u8& cost : costs.cells) {
        switch (test.costs) {
        case Costs::Noisy:
            cost = static_cast<u8>(rng.between(MIN_CELL_COST, MAX_CELL_COST));
            break;
        case Costs::AllLowest:
            cost = MIN_CELL_COST;
            break;
        case Costs::AllHighest:
            cost = MAX_CELL_COST;
            break;
        }
    }
    return costs;
}

class Growth : public testing::TestWithParam<Case> {};

// Equal costs everywhere make ties at almost every cell; many seeds make them touch.
TEST_P(Growth, ClaimsEveryCellAsTheQueueDoes) {
    const Case& test = GetParam();
    for (u64 seed = 1; seed <= 4; ++seed) {
        rng::Rng rng = rng::Rng::create(seed);
        const LandMask land = ground_of(test, rng);
        const Seeds seeds = scatter_seeds(land, test.params, rng);
        const Raster<u8> costs = costs_of(test, land.width, land.height, rng);
        EXPECT_EQ(claim_cells(land, costs, seeds).cells, grow_by_queue(land, costs, seeds).cells)
            << "seed " << seed;
    }
}

// 14400 cells for 16 provinces asked for, about 900 cells apiece, so growth runs far from its
// seeds.
constexpr MapGenParams FEW{.width = 160, .height = 90, .land_provinces = 12, .sea_provinces = 4};
// Narrower than a band of the search, and with rows shorter than a step.
constexpr MapGenParams COLUMN{.width = 1, .height = 37, .land_provinces = 5, .sea_provinces = 5};
// Two cells wide: the cells around one lie so close that the rows above, beside and below it meet.
constexpr MapGenParams TWO_COLUMNS{
    .width = 2, .height = 53, .land_provinces = 6, .sea_provinces = 6};
// With two rows, every cell lies on the top or bottom edge.
constexpr MapGenParams ROW{.width = 41, .height = 2, .land_provinces = 5, .sea_provinces = 5};
// 5917 cells for 4000 provinces asked for, fewer than 1.5 cells apiece, so borders are nearly
// everywhere.
constexpr MapGenParams CROWDED{
    .width = 97, .height = 61, .land_provinces = 2'000, .sea_provinces = 2'000};

INSTANTIATE_TEST_SUITE_P(
    Maps, Growth,
    testing::Values(Case{"Generated", Ground::Generated, Costs::Noisy, FEW},
                    Case{"Crowded", Ground::Generated, Costs::Noisy, CROWDED},
                    Case{"Level", Ground::Generated, Costs::AllLowest, FEW},
                    Case{"CrowdedAndSteep", Ground::Generated, Costs::AllHighest, CROWDED},
                    Case{"Speckled", Ground::Speckled, Costs::Noisy, FEW},
                    Case{"SpeckledAndCrowded", Ground::Speckled, Costs::AllLowest, CROWDED},
                    Case{"Column", Ground::Speckled, Costs::Noisy, COLUMN},
                    Case{"TwoColumns", Ground::Speckled, Costs::Noisy, TWO_COLUMNS},
                    Case{"Row", Ground::Speckled, Costs::AllHighest, ROW}),
    [](const testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

} // namespace
} // namespace sim::mapgen
