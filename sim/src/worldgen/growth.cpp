#include "worldgen/growth.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

// This is a shortest-path search without a priority queue. Three facts make it exact.
//
// Ties. What a step costs depends only on the cell entered and on whether it crosses a corner. So
// of two neighbours that offer a cell the same total, a diagonal one is itself cheaper than a
// straight one and is settled first; two of a kind are equally cheap and are settled in cell order.
// The first offer is therefore known from its direction alone, in whatever order the offers are
// made.
//
// Waves. No step costs less than WAVE. Once all cells below some total have made their offers, the
// offers below that total plus WAVE can be neither beaten nor matched: all those cells are settled
// at once, in any order.
//
// Bands. An offer reaches only the rows next to its own. So a band of rows can settle a wave as
// soon as it and the bands beside it have made their offers of that wave, whatever the rest of the
// map has done.

namespace sim::mapgen {
namespace {

constexpr u32 STRAIGHT = 10;
constexpr u32 DIAGONAL = 14;
constexpr u32 WAVE = STRAIGHT * MIN_CELL_COST;

struct Direction {
    i32 dx = 0;
    i32 dy = 0;
    u32 length = 0;
};

/// The steps into a cell, by rank: of equal offers, the one that comes by the earlier step wins.
constexpr auto DIRECTIONS = std::to_array<Direction>({
    {+1, +1, DIAGONAL},
    {-1, +1, DIAGONAL},
    {+1, -1, DIAGONAL},
    {-1, -1, DIAGONAL},
    {0, +1, STRAIGHT},
    {+1, 0, STRAIGHT},
    {-1, 0, STRAIGHT},
    {0, -1, STRAIGHT},
});

/// A cell's best offer so far and its own cost, packed so that the better offer is the smaller.
/// The total counts from the start of the cell's coming wave, so a byte holds it on a map of any
/// size.
class Offer {
public:
    /// For a cell that takes no offers: it is settled, across the coast, or off the map.
    static constexpr Offer closed() { return {}; }

    /// For a cell that has had none yet.
    static constexpr Offer none(u32 cost) { return {NO_TOTAL, 0, cost}; }

    constexpr Offer() = default;
    constexpr Offer(u32 total, u32 rank, u32 cost) : Offer((total << 8) + (rank << 5) + cost) {}

    constexpr u32 total() const { return u32{bits_} >> 8; }
    constexpr u32 rank() const { return (u32{bits_} >> 5) & 7; }
    constexpr u32 cost() const { return u32{bits_} & 31; }
    constexpr bool is_none() const { return bits_ >= Offer(NO_TOTAL, 0, 0).bits_; }

    /// What a neighbour settled at `total` into its wave offers by the step of `rank`.
    constexpr Offer from(u32 total, u32 rank) const {
        // Offer(total + length * cost - WAVE, rank, cost), with the cost in both places at one
        // stroke. The sum wraps below 0 before the step brings it back.
        const u32 step = cost() * ((DIRECTIONS[rank].length << 8) + 1);
        return Offer(((total - WAVE) << 8) + (rank << 5) + step);
    }

    /// The same offer, counted from the next wave.
    constexpr Offer next_wave() const { return {total() - WAVE, rank(), cost()}; }

    /// Selects on the packed numbers, which compiles to a conditional move.
    friend constexpr Offer better(Offer a, Offer b) {
        return Offer(std::min<u32>(a.bits_, b.bits_));
    }

private:
    static constexpr u32 NO_TOTAL = 255;
    static_assert(DIAGONAL * MAX_CELL_COST < NO_TOTAL); // below WAVE, plus a step, less WAVE

    explicit constexpr Offer(u32 bits) : bits_(static_cast<u16>(bits)) {}

    u16 bits_ = 0;
};

/// The search, on a copy of the map with a closed frame around it, so that no step needs a bounds
/// test. One column of the frame serves both sides.
///
/// The map is swept band by band, each band some waves behind the one above it, so that the few
/// bands in work stay in the cache for all the waves of a sweep. When a band makes the offers of a
/// wave, it and both bands beside it have settled all waves before and none after, so every offer
/// counts from the same wave as the cell it is made to.
class Race {
public:
    Race(u32 width, u32 height)
        : width_(width), height_(height), offers_(framed(0, height + 1) + 1),
          owners_(offers_.size()) {
        for (std::size_t rank = 0; rank < DIRECTIONS.size(); ++rank) {
            const Direction& direction = DIRECTIONS[rank];
            strides_[rank] =
                static_cast<u32>(direction.dy * static_cast<i32>(width + 1) + direction.dx);
        }
        for (u32 y = 0; y < height; y += BAND_ROWS) {
            bands_.push_back({framed(0, y)});
        }
        end_ = framed(0, height);
    }

    /// Divides one surface among the seeds on it.
    void run(Surface surface, const LandMask& land, const Raster<u8>& costs, const Seeds& seeds) {
        for (u32 y = 0; y < height_; ++y) {
            std::ranges::transform(land.row(y), costs.row(y), offers_.begin() + framed(0, y),
                                   [=](Surface here, u8 cost) {
                                       return here == surface ? Offer::none(cost) : Offer::closed();
                                   });
        }
        bool growing = false;
        for (const ProvinceId province : seeds.ids()) {
            if (const Cell seed = seeds[province]; land.cells[seed] == surface) {
                settle(bands_[seed / width_ / BAND_ROWS], framed(seed % width_, seed / width_), 0,
                       province);
                growing = true;
            }
        }
        while (growing) {
            growing = sweep();
        }
    }

    /// The result, without the frame.
    std::vector<ProvinceId> take_owners() && {
        auto end = owners_.begin();
        for (u32 y = 0; y < height_; ++y) {
            const auto row = owners_.begin() + framed(0, y);
            end = std::copy(row, row + width_, end);
        }
        owners_.erase(end, owners_.end());
        return std::move(owners_);
    }

private:
    static constexpr u32 BAND_ROWS = 4;
    static constexpr u32 WAVES_PER_SWEEP = 16;
    // Each band lags this many bands behind the one above: enough for both of its neighbours to
    // have made the offers of a wave before it settles that wave.
    static constexpr std::size_t LAG = 2;

    struct Settled {
        Cell cell = 0;
        u32 total = 0; ///< from the start of its wave
    };

    struct Band {
        Cell begin = 0;               ///< the first cell of its rows
        std::vector<Settled> settled; ///< with their offers still to make
        std::vector<Cell> waiting;    ///< have an offer and are not settled
    };

    Cell framed(u32 x, u32 y) const { return (y + 1) * (width_ + 1) + x + 1; }

    /// Runs WAVES_PER_SWEEP waves; whether any cell is left to settle. At each step, wave w is the
    /// turn of band b = step - LAG * w, which makes its offers, and then of the band above, which
    /// settles the wave.
    bool sweep() {
        const std::size_t count = bands_.size();
        for (std::size_t step = 0; step < count + 1 + LAG * (WAVES_PER_SWEEP - 1); ++step) {
            for (u32 wave = 0; wave < WAVES_PER_SWEEP && LAG * wave <= step; ++wave) {
                const std::size_t band = step - LAG * wave;
                if (band < count) {
                    make_offers(band);
                }
                if (band > 0 && band <= count) {
                    settle_wave(bands_[band - 1]);
                }
            }
        }
        return std::ranges::any_of(bands_, [](const Band& band) {
            return !band.settled.empty() || !band.waiting.empty();
        });
    }

    void settle(Band& band, Cell cell, u32 total, ProvinceId owner) {
        offers_[cell] = Offer::closed();
        owners_[cell] = owner;
        band.settled.push_back({cell, total});
    }

    /// The cells next to a band lie in it or in a band beside it.
    void wait(std::size_t band, Cell cell) {
        if (cell < bands_[band].begin) {
            --band;
        } else if (cell >= (band + 1 < bands_.size() ? bands_[band + 1].begin : end_)) {
            ++band;
        }
        bands_[band].waiting.push_back(cell);
    }

    void make_offers(std::size_t band) {
        std::vector<Settled>& settled = bands_[band].settled;
        for (const auto [from, total] : settled) {
            std::array<Cell, DIRECTIONS.size()> fresh{};
            const std::size_t count =
                offer_around(from, total, fresh, std::make_index_sequence<DIRECTIONS.size()>());
            for (std::size_t i = 0; i < count; ++i) {
                wait(band, fresh[i]);
            }
        }
        settled.clear();
    }

    /// Offers to every neighbour, by a constant rank each, and lists those that had no offer yet.
    /// No branch and no call, so the loop compiles to a few instructions a step.
    template <std::size_t... Ranks>
    std::size_t offer_around(Cell from, u32 total, std::array<Cell, DIRECTIONS.size()>& fresh,
                             [[maybe_unused]] std::index_sequence<Ranks...> ranks) {
        Offer* const offers = offers_.data();
        std::size_t count = 0;
        const auto step = [&](u32 rank, Cell to) {
            const Offer best = offers[to];
            offers[to] = better(best.from(total, rank), best);
            fresh[count] = to;
            count += best.is_none() ? 1U : 0U;
        };
        (step(Ranks, from + strides_[Ranks]), ...);
        return count;
    }

    /// Settles the waiting cells whose best offer falls within the coming wave, and counts the
    /// others from the wave after.
    void settle_wave(Band& band) {
        std::size_t kept = 0;
        for (const Cell cell : band.waiting) {
            const Offer best = offers_[cell];
            if (best.total() < WAVE) {
                settle(band, cell, best.total(), owners_[cell - strides_[best.rank()]]);
            } else {
                offers_[cell] = best.next_wave();
                band.waiting[kept++] = cell;
            }
        }
        band.waiting.resize(kept);
    }

    u32 width_;
    u32 height_;
    std::array<u32, DIRECTIONS.size()> strides_{}; ///< by rank; the backward ones wrap
    std::vector<Offer> offers_;
    std::vector<ProvinceId> owners_;
    std::vector<Band> bands_;
    Cell end_ = 0; ///< of the last band
};

} // namespace

Raster<ProvinceId> claim_cells(const LandMask& land, const Raster<u8>& costs, const Seeds& seeds) {
    Race race(land.width, land.height);
    race.run(Surface::Land, land, costs, seeds);
    race.run(Surface::Water, land, costs, seeds);
    return {land.width, land.height, std::move(race).take_owners()};
}

} // namespace sim::mapgen
