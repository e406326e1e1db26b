#include "worldgen/growth.hpp"

#include <algorithm>
#include <array>
#include <compare>
#include <vector>

// This is a shortest-path search without a priority queue. Two facts make it exact.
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
/// The total counts from the start of the coming wave, so a byte holds it on a map of any size.
class Offer {
public:
    /// For a cell that takes no offers: it is settled, across the coast, or off the map.
    static constexpr Offer closed() { return {}; }

    /// For a cell that has had none yet.
    static constexpr Offer none(u32 cost) { return {NO_TOTAL, 0, cost}; }

    constexpr Offer() = default;
    constexpr Offer(u32 total, u32 rank, u32 cost)
        : bits_(static_cast<u16>((total << 8) + (rank << 5) + cost)) {}

    constexpr u32 total() const { return u32{bits_} >> 8; }
    constexpr u32 rank() const { return (u32{bits_} >> 5) & 7; }
    constexpr u32 cost() const { return u32{bits_} & 31; }
    constexpr bool is_none() const { return total() == NO_TOTAL; }

    friend constexpr auto operator<=>(Offer, Offer) = default;

private:
    static constexpr u32 NO_TOTAL = 255;
    static_assert(DIAGONAL * MAX_CELL_COST <= NO_TOTAL);

    u16 bits_ = 0;
};

/// The search, on a copy of the map with a closed frame around it, so that no step needs a bounds
/// test. One column of the frame serves both sides.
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
    }

    /// Divides one surface among the seeds on it.
    void run(Surface surface, const LandMask& land, const Raster<u8>& costs, const Seeds& seeds) {
        for (u32 y = 0; y < height_; ++y) {
            std::ranges::transform(land.row(y), costs.row(y), offers_.begin() + framed(0, y),
                                   [=](Surface here, u8 cost) {
                                       return here == surface ? Offer::none(cost) : Offer::closed();
                                   });
        }
        for (const ProvinceId province : seeds.ids()) {
            if (const Cell seed = seeds[province]; land.cells[seed] == surface) {
                settle(framed(seed % width_, seed / width_), 0, province);
            }
        }
        while (!wave_.empty() || !waiting_.empty()) {
            make_offers();
            settle_next_wave();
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
    struct Settled {
        Cell cell = 0;
        u32 total = 0; ///< from the start of its wave
    };

    Cell framed(u32 x, u32 y) const { return (y + 1) * (width_ + 1) + x + 1; }

    void settle(Cell cell, u32 total, ProvinceId owner) {
        offers_[cell] = Offer::closed();
        owners_[cell] = owner;
        wave_.push_back({cell, total});
    }

    void make_offers() {
        for (const auto [from, total] : wave_) {
            for (u32 rank = 0; rank < DIRECTIONS.size(); ++rank) {
                const Cell to = from + strides_[rank];
                const Offer best = offers_[to];
                const u32 step = DIRECTIONS[rank].length * best.cost();
                offers_[to] = std::min(best, Offer(total + step - WAVE, rank, best.cost()));
                if (best.is_none()) {
                    waiting_.push_back(to);
                }
            }
        }
        wave_.clear();
    }

    void settle_next_wave() {
        std::size_t kept = 0;
        for (const Cell cell : waiting_) {
            const Offer best = offers_[cell];
            if (best.total() < WAVE) {
                settle(cell, best.total(), owners_[cell - strides_[best.rank()]]);
            } else {
                offers_[cell] = Offer(best.total() - WAVE, best.rank(), best.cost());
                waiting_[kept++] = cell;
            }
        }
        waiting_.resize(kept);
    }

    u32 width_;
    u32 height_;
    std::array<u32, DIRECTIONS.size()> strides_{}; ///< by rank; the backward ones wrap
    std::vector<Offer> offers_;
    std::vector<ProvinceId> owners_;
    std::vector<Settled> wave_; ///< settled, with their offers still to make
    std::vector<Cell> waiting_; ///< have an offer and are not settled
};

} // namespace

Raster<ProvinceId> claim_cells(const LandMask& land, const Raster<u8>& costs, const Seeds& seeds) {
    Race race(land.width, land.height);
    race.run(Surface::Land, land, costs, seeds);
    race.run(Surface::Water, land, costs, seeds);
    return {land.width, land.height, std::move(race).take_owners()};
}

} // namespace sim::mapgen
