#include "worldgen/growth.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <type_traits>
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
// Rows. An offer reaches only the rows next to its own. So a row can settle a wave as soon as it
// and the rows beside it have made their offers of that wave, whatever the rest of the map has
// done.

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

    /// `none(cost)` if `open`, else `closed()`, by arithmetic, so that a loop of them needs no
    /// branch: a coast is no pattern that a processor can predict.
    static constexpr Offer none_if(bool open, u32 cost) {
        return Offer(none(cost).bits_ & (0U - static_cast<u32>(open)));
    }

    constexpr Offer() = default;
    constexpr Offer(u32 total, u32 rank, u32 cost) : Offer((total << 8) + (rank << 5) + cost) {}

    constexpr u32 total() const { return u32{bits_} >> 8; }
    constexpr u32 rank() const { return (u32{bits_} >> 5) & 7; }

    /// Offers side by side, one in each lane, for a few neighbours at once. The arithmetic of a
    /// lane is that of two bytes, and no lane carries into the next.
    using Lanes4 = u16 __attribute__((vector_size(8)));
    using Lanes8 = u16 __attribute__((vector_size(16)));

    /// What a neighbour settled at `total` offers, by the step of rank 0 into a cell of cost 0: the
    /// part of every offer it makes that is the same in each direction.
    static constexpr u16 base_of(u32 total) { return static_cast<u16>((total - WAVE) << 8); }

    /// The better of the old offer and the new one in each lane, where `from` holds
    /// `base_of(total) + (rank << 5)` for the lane's rank, and entering the lane's cell costs
    /// `per_cost` times its cost:
    ///
    /// Offer(total + length * cost - WAVE, rank, cost), with the cost in both places at one stroke
    /// by a `per_cost` of (length << 8) + 1. For a cell that takes offers, the sum wraps below 0
    /// before the step brings it back, and it fits: no step costs less than WAVE and none so much
    /// that the total reaches NO_TOTAL. For a closed cell the cost is 0, so the sum stays wrapped,
    /// higher than 0, and the cell keeps its 0. A lane set in `untouched` keeps what it has.
    template <class Lanes>
    static Lanes improved(Lanes old, Lanes from, Lanes per_cost, Lanes untouched) {
        const Lanes offered = (from + (old & COST_BITS) * per_cost) | untouched;
        const auto better = std::bit_cast<Lanes>(offered < old);
        return (offered & better) | (old & ~better);
    }

    /// Lane by lane, 1 where the offer is none, and 0 where the cell has had one or is closed.
    template <class Lanes>
    static Lanes none_in(Lanes offers) {
        return std::bit_cast<Lanes>((offers >> 8) == NO_TOTAL) & 1;
    }

    /// 1 if the total falls within the coming wave, else 0: a number, not a truth value, so that
    /// no branch is made of it, since whether a cell settles in a wave is as good as random. Below
    /// WAVE, the difference wraps and sets the top bit.
    constexpr u32 within_wave() const { return (u32{bits_} - (WAVE << 8)) >> 31; }

    /// The same offer, counted from the next wave, if `settled` is 0; closed if it is 1.
    constexpr Offer next_wave_or_closed(u32 settled) const {
        return Offer((u32{bits_} - (WAVE << 8)) & (settled - 1));
    }

private:
    static constexpr u32 NO_TOTAL = 255;
    static constexpr u16 COST_BITS = 31;
    static_assert(DIAGONAL * MAX_CELL_COST < NO_TOTAL); // below WAVE, plus a step, less WAVE

    explicit constexpr Offer(u32 bits) : bits_(static_cast<u16>(bits)) {}

    u16 bits_ = 0;
};

/// A stack of plain values that pushes without a test for room and without a branch: room is made
/// once for a batch of pushes, and every push writes its value at the top, keeping it or not.
template <class T>
class Stack {
public:
    std::span<T> items() { return std::span(slots_).first(size_); }
    bool empty() const { return size_ == 0; }

    /// Room for `more` pushes, kept or not.
    void make_room(std::size_t more) {
        if (size_ + more > slots_.size()) {
            slots_.resize(std::max(size_ + more, 2 * slots_.size()));
        }
    }

    T* bottom() { return slots_.data(); }

    /// Where the next push writes; a batch pushes through it and then hands it back to `set_top`.
    T* top() { return slots_.data() + size_; }
    void set_top(const T* top) { size_ = static_cast<std::size_t>(top - slots_.data()); }
    void clear() { size_ = 0; }

private:
    std::vector<T> slots_; ///< the items, and then the room
    std::size_t size_ = 0;
};

/// Pushes onto a stack whose room is made: writes always, and keeps it if `keep` is 1 (not if 0).
template <class T>
void push(T*& top, T value, u32 keep) {
    *top = value;
    top += keep;
}

/// The tops of the waiting lists of the rows around the one that makes offers.
struct Tops {
    Cell* above;
    Cell* level;
    Cell* below;
};

/// The lanes of a row of neighbours, from the column left of the settled cell: three
/// neighbours, or in the cell's own row the two beside it, and the rest untouched.
struct RowLanes {
    std::array<u16, 4> rank{};      ///< rank << 5, of a neighbour
    std::array<u16, 4> per_cost{};  ///< (length << 8) + 1, of a neighbour
    std::array<u16, 4> untouched{}; ///< all ones, of a lane that is no neighbour
    std::array<bool, 4> neighbour{};
};

constexpr RowLanes lanes_of(i32 dy) {
    RowLanes row;
    row.untouched.fill(0xFFFF);
    for (std::size_t rank = 0; rank < DIRECTIONS.size(); ++rank) {
        if (const Direction& direction = DIRECTIONS[rank]; direction.dy == dy) {
            const i32 column = direction.dx + 1;
            const auto lane = static_cast<std::size_t>(column);
            row.rank[lane] = static_cast<u16>(rank << 5);
            row.per_cost[lane] = static_cast<u16>((direction.length << 8) + 1);
            row.untouched[lane] = 0;
            row.neighbour[lane] = true;
        }
    }
    return row;
}

/// Two rows of lanes side by side.
constexpr std::array<u16, 8> joined(std::array<u16, 4> first, std::array<u16, 4> second) {
    std::array<u16, 8> both{};
    std::ranges::copy(first, both.begin());
    std::ranges::copy(second, both.begin() + 4);
    return both;
}

constexpr RowLanes ABOVE = lanes_of(-1);
constexpr RowLanes LEVEL = lanes_of(0);
constexpr RowLanes BELOW = lanes_of(+1);

/// Lists the cell of each lane that is a neighbour and had no offer.
template <class Lanes, u32 First, u32... Lane>
void list_fresh(const RowLanes& row, Lanes none, Cell first, Cell*& top,
                std::integer_sequence<u32, Lane...> /*lanes*/) {
    const auto list = [&]<u32 L>() {
        if (row.neighbour[L]) {
            push(top, first + L, none[First + L]);
        }
    };
    (list.template operator()<Lane>(), ...);
}

/// Offers to every neighbour, the rows above and below in one go and then the cell's own, and
/// lists those that had no offer yet. No branch and no call, and everything it needs in
/// registers. The cell's own row is read only after the others are written: on a map one or two
/// cells wide, its lanes reach into the rows beside it, and an untouched lane must keep what a
/// neighbour's lane has just written there.
///
/// Within the array: each row's first lane lies left of a neighbour of a cell on the map, and
/// its last one right of it, in the frame at the furthest.
void offer_around(Offer* offers, u32 row, Cell from, u32 total, Tops& tops) {
    static_assert(std::is_trivially_copyable_v<Offer> && sizeof(Offer) == sizeof(u16));
    using Lanes4 = Offer::Lanes4;
    using Lanes8 = Offer::Lanes8;
    const u16 base = Offer::base_of(total);
    const auto lanes = std::make_integer_sequence<u32, 3>();

    const Cell above = from - row - 1;
    const Cell below = from + row - 1;
    Lanes4 old_above;
    Lanes4 old_below;
    std::memcpy(&old_above, static_cast<const void*>(offers + above), sizeof(Lanes4));
    std::memcpy(&old_below, static_cast<const void*>(offers + below), sizeof(Lanes4));
    const Lanes8 old = __builtin_shufflevector(old_above, old_below, 0, 1, 2, 3, 4, 5, 6, 7);
    const Lanes8 best =
        Offer::improved(old, base + std::bit_cast<Lanes8>(joined(ABOVE.rank, BELOW.rank)),
                        std::bit_cast<Lanes8>(joined(ABOVE.per_cost, BELOW.per_cost)),
                        std::bit_cast<Lanes8>(joined(ABOVE.untouched, BELOW.untouched)));
    const Lanes4 best_above = __builtin_shufflevector(best, best, 0, 1, 2, 3);
    const Lanes4 best_below = __builtin_shufflevector(best, best, 4, 5, 6, 7);
    std::memcpy(static_cast<void*>(offers + above), &best_above, sizeof(Lanes4));
    std::memcpy(static_cast<void*>(offers + below), &best_below, sizeof(Lanes4));
    const Lanes8 none = Offer::none_in(old);
    list_fresh<Lanes8, 0>(ABOVE, none, above, tops.above, lanes);
    list_fresh<Lanes8, 4>(BELOW, none, below, tops.below, lanes);

    const Cell level = from - 1;
    Lanes4 old_level;
    std::memcpy(&old_level, static_cast<const void*>(offers + level), sizeof(Lanes4));
    const Lanes4 best_level = Offer::improved(old_level, base + std::bit_cast<Lanes4>(LEVEL.rank),
                                              std::bit_cast<Lanes4>(LEVEL.per_cost),
                                              std::bit_cast<Lanes4>(LEVEL.untouched));
    std::memcpy(static_cast<void*>(offers + level), &best_level, sizeof(Lanes4));
    list_fresh<Lanes4, 0>(LEVEL, Offer::none_in(old_level), level, tops.level, lanes);
}

/// The search, on a copy of the map with a closed frame around it, so that no step needs a bounds
/// test. One column of the frame serves both sides.
///
/// The map is swept row by row, each row some waves behind the one above it, so that the few rows
/// in work stay in the cache for all the waves of a sweep. When a row makes the offers of a wave,
/// it and both rows beside it have settled all waves before and none after, so every offer counts
/// from the same wave as the cell it is made to.
///
/// Each row, the two of the frame included, keeps its own lists of cells, so that a step knows
/// from its direction alone which list a fresh cell joins.
class Race {
public:
    Race(u32 width, u32 height)
        : width_(width), height_(height), offers_(framed(0, height + 1) + 1),
          owners_(offers_.size()), rows_(height + 2) {
        for (std::size_t rank = 0; rank < DIRECTIONS.size(); ++rank) {
            const Direction& direction = DIRECTIONS[rank];
            strides_[rank] =
                static_cast<u32>(direction.dy * static_cast<i32>(width + 1) + direction.dx);
        }
    }

    /// Divides one surface among the seeds on it.
    void run(Surface surface, const LandMask& land, const Raster<u8>& costs, const Seeds& seeds) {
        for (u32 y = 0; y < height_; ++y) {
            const std::span<const Surface> surfaces = land.row(y);
            const std::span<const u8> row_costs = costs.row(y);
            const std::span<Offer> offers = std::span(offers_).subspan(framed(0, y), width_);
            for (std::size_t x = 0; x < offers.size(); ++x) {
                offers[x] = Offer::none_if(surfaces[x] == surface, row_costs[x]);
            }
        }
        // The seeds settle first, all of them before any offer, and then make the offers of the
        // first wave: every row is at that wave yet.
        bool growing = false;
        for (const ProvinceId province : seeds.ids()) {
            if (const Cell seed = seeds[province]; land.cells[seed] == surface) {
                const Cell cell = framed(seed % width_, seed / width_);
                offers_[cell] = Offer::closed();
                owners_[cell] = province;
                growing = true;
            }
        }
        for (const Cell seed : seeds) {
            if (land.cells[seed] == surface) {
                const Settled settled{framed(seed % width_, seed / width_), Offer(0, 0, 0)};
                offer_from(seed / width_ + 1, std::span(&settled, 1));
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
    // The rows in work at once are LAG * WAVES_PER_SWEEP, and the map is read once a sweep.
    static constexpr u32 WAVES_PER_SWEEP = 16;
    // Each row lags this many rows behind the one above: enough for both of its neighbours to
    // have made the offers of a wave before it settles that wave, and to have settled the wave
    // before that one before it makes its offers.
    static constexpr std::size_t LAG = 2;
    static constexpr std::size_t PIECE = 64; // settled cells

    struct Settled {
        Cell cell = 0;
        Offer offer; ///< by which it settled, the total counted from the start of its wave
    };

    struct Row {
        Stack<Settled> settled; ///< with their offers still to make
        Stack<Cell> waiting;    ///< have an offer and are not settled
    };

    Cell framed(u32 x, u32 y) const { return (y + 1) * (width_ + 1) + x + 1; }

    /// Runs WAVES_PER_SWEEP waves; whether any cell is left to settle. At each step, wave w is the
    /// turn of row r = step - LAG * w, which makes its offers, and then of the row above, which
    /// settles the wave. Rows count from 1 here, after the frame.
    bool sweep() {
        const std::size_t count = height_;
        for (std::size_t step = 1; step < count + 2 + LAG * (WAVES_PER_SWEEP - 1); ++step) {
            for (u32 wave = 0; wave < WAVES_PER_SWEEP && LAG * wave < step; ++wave) {
                const std::size_t row = step - LAG * wave;
                if (row <= count && !rows_[row].settled.empty()) {
                    make_offers(static_cast<u32>(row));
                }
                if (row > 1 && row <= count + 1 && !rows_[row - 1].waiting.empty()) {
                    settle_wave(static_cast<u32>(row - 1));
                }
            }
        }
        return std::ranges::any_of(
            rows_, [](const Row& row) { return !row.settled.empty() || !row.waiting.empty(); });
    }

    /// The cells settled in row `y` take the owner of the neighbour whose offer they took, which
    /// settled in an earlier wave and has its owner since it made its offers, and make theirs.
    void make_offers(u32 y) {
        ProvinceId* const owners = owners_.data();
        const std::span<const Settled> settled = rows_[y].settled.items();
        for (const auto [cell, offer] : settled) {
            // A settled cell lies on the map, and so does the neighbour its offer came from.
            owners[cell] = owners[cell - strides_[offer.rank()]];
        }
        offer_from(y, settled);
        rows_[y].settled.clear();
    }

    /// The offers of cells settled in row `y`, counted with the frame.
    void offer_from(u32 y, std::span<const Settled> settled) {
        Offer* const offers = offers_.data();
        const u32 row = width_ + 1;
        Stack<Cell>& above = rows_[y - 1].waiting;
        Stack<Cell>& level = rows_[y].waiting;
        Stack<Cell>& below = rows_[y + 1].waiting;
        // In pieces, so that the room made for pushes that are not kept stays small.
        for (std::size_t begin = 0; begin < settled.size(); begin += PIECE) {
            const auto piece = settled.subspan(begin, std::min(PIECE, settled.size() - begin));
            above.make_room(3 * piece.size());
            level.make_room(2 * piece.size());
            below.make_room(3 * piece.size());
            Tops tops{above.top(), level.top(), below.top()};
            for (const auto [from, offer] : piece) {
                offer_around(offers, row, from, offer.total(), tops);
            }
            above.set_top(tops.above);
            level.set_top(tops.level);
            below.set_top(tops.below);
        }
    }

    /// Settles the waiting cells whose best offer falls within the coming wave, and counts the
    /// others from the wave after.
    void settle_wave(u32 y) {
        Offer* const offers = offers_.data();
        Stack<Cell>& waiting = rows_[y].waiting;
        Stack<Settled>& settled = rows_[y].settled;
        const std::span<const Cell> cells = waiting.items();
        settled.make_room(cells.size());
        Settled* settled_top = settled.top();
        Cell* kept = waiting.bottom();
        for (const Cell cell : cells) {
            // Every listed cell lies on the map.
            const Offer best = offers[cell];
            const u32 now = best.within_wave();
            offers[cell] = best.next_wave_or_closed(now);
            push(settled_top, {cell, best}, now);
            push(kept, cell, 1 - now);
        }
        settled.set_top(settled_top);
        waiting.set_top(kept);
    }

    u32 width_;
    u32 height_;
    std::vector<Offer> offers_;
    std::vector<ProvinceId> owners_;
    std::vector<Row> rows_;                        ///< by row, with the frame
    std::array<u32, DIRECTIONS.size()> strides_{}; ///< by rank; the backward ones wrap
};

} // namespace

Raster<ProvinceId> claim_cells(const LandMask& land, const Raster<u8>& costs, const Seeds& seeds) {
    Race race(land.width, land.height);
    race.run(Surface::Land, land, costs, seeds);
    race.run(Surface::Water, land, costs, seeds);
    return {land.width, land.height, std::move(race).take_owners()};
}

} // namespace sim::mapgen
