#include "worldgen/noise.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace sim::noise {
namespace {

/// One layer of `fbm`.
struct Octave {
    u32 seed = 0;
    float frequency = 1;
    float amplitude = 1;

    Octave next() const { return {seed + 1013, frequency + frequency, amplitude * 0.5F}; }
};

/// Where a coordinate lies on the lattice.
struct Position {
    u32 line = 0;     ///< the lattice line at or before it, in two's complement
    float weight = 0; ///< of the line after that one
};

Position locate(float coordinate) {
    const float line = std::floor(coordinate);
    return {static_cast<u32>(saturate<i32>(line)), smoothstep(coordinate - line)};
}

float corner(u32 seed, u32 column, u32 line) {
    u32 hash = (seed * 0x27D4EB2DU) ^ (column * 0x85EBCA6BU) ^ (line * 0xC2B2AE35U);
    hash = (hash ^ (hash >> 15)) * 0x2C1B3C6DU;
    hash = (hash ^ (hash >> 12)) * 0x297A2D39U;
    return static_cast<float>(hash ^ (hash >> 15)) * 0x1p-32F;
}

/// Not `std::lerp`, which rounds differently.
float interpolate(float from, float to, float weight) {
    return (to - from) * weight + from;
}

/// The noise at `x` on a horizontal lattice line.
float on_line(u32 seed, Position x, u32 line) {
    return interpolate(corner(seed, x.line, line), corner(seed, x.line + 1, line), x.weight);
}

} // namespace

float value(u32 seed, float x, float y) {
    const Position column = locate(x);
    const auto [line, weight] = locate(y);
    return interpolate(on_line(seed, column, line), on_line(seed, column, line + 1), weight);
}

float fbm(u32 seed, float x, float y, u32 octaves) {
    float sum = 0;
    float total = 0;
    Octave octave{seed};
    for (u32 i = 0; i < octaves; ++i, octave = octave.next()) {
        sum += value(octave.seed, x * octave.frequency, y * octave.frequency) * octave.amplitude;
        total += octave.amplitude;
    }
    return sum / total;
}

/// One octave's noise on the two lattice lines around the current row, for every column.
class FbmRows::Band {
public:
    Band(Octave octave, std::span<const float> xs)
        : octave_(octave), upper_(xs.size()), lower_(xs.size()) {
        columns_.reserve(xs.size());
        for (const float x : xs) {
            columns_.push_back(locate(x * octave.frequency));
        }
    }

    float amplitude() const { return octave_.amplitude; }

    /// This octave's share of the row at `y`, column by column.
    struct Share {
        const float* upper = nullptr; ///< at least as many as the columns
        const float* lower = nullptr;
        float weight = 0;
        float amplitude = 0;

        float at(std::size_t x) const {
            return interpolate(upper[x], lower[x], weight) * amplitude;
        }
    };

    Share share_of_row(float y) {
        const auto [line, weight] = locate(y * octave_.frequency);
        move_to(line);
        return {upper_.data(), lower_.data(), weight, octave_.amplitude};
    }

    /// Adds this octave's share of the row at `y` to `sums`, or starts them with it: the same, as
    /// 0 + a share is that share (never a negative zero), but without clearing the sums first.
    void add_row(float y, std::span<float> sums, bool first) {
        const Share share = share_of_row(y);
        if (first) {
            for (std::size_t x = 0; x < sums.size(); ++x) {
                sums[x] = share.at(x);
            }
        } else {
            for (std::size_t x = 0; x < sums.size(); ++x) {
                sums[x] += share.at(x);
            }
        }
    }

private:
    void move_to(u32 line) {
        if (line_ == line) {
            return;
        }
        if (line_ == line - 1) {
            upper_.swap(lower_);
        } else {
            trace(line, upper_);
        }
        trace(line + 1, lower_);
        line_ = line;
    }

    /// `on_line` for every column, with each corner hashed once for all the columns beside it.
    void trace(u32 line, std::span<float> values) {
        const u32 first = columns_.front().line;
        corners_.resize(columns_.back().line - first + 2);
        for (u32 i = 0; i < corners_.size(); ++i) {
            corners_[i] = corner(octave_.seed, first + i, line);
        }
        std::ranges::transform(columns_, values.begin(), [&](Position x) {
            const u32 left = x.line - first;
            return interpolate(corners_[left], corners_[left + 1], x.weight);
        });
    }

    Octave octave_;
    std::vector<Position> columns_; ///< ascending
    std::vector<float> corners_;    ///< on one lattice line, from the first column's on
    std::optional<u32> line_;       ///< that of `upper_`
    std::vector<float> upper_;
    std::vector<float> lower_;
};

FbmRows::FbmRows(u32 seed, std::span<const float> xs, u32 octaves) : row_(xs.size()) {
    for (Octave octave{seed}; bands_.size() < octaves; octave = octave.next()) {
        bands_.emplace_back(octave, xs);
    }
}

FbmRows::~FbmRows() = default;

namespace {

/// The sums of all octaves at once for each column, when there are `Count` of them, divided by
/// their `total` amplitude: for each column the same additions in the same order as octave after
/// octave, and the same division, but in one pass, with the octaves unrolled so that it runs in
/// the vector unit.
template <std::size_t Count, class Share>
void sum_shares(std::span<const Share> shares, float total, std::span<float> row) {
    const std::array<Share, Count> all = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Share, Count>{shares[I]...};
    }(std::make_index_sequence<Count>());
    for (std::size_t x = 0; x < row.size(); ++x) {
        float sum = all[0].at(x);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((sum += all[I + 1].at(x)), ...);
        }(std::make_index_sequence<Count - 1>());
        row[x] = sum / total;
    }
}

} // namespace

std::span<const float> FbmRows::row(float y) {
    constexpr std::size_t MOST_UNROLLED = 4;
    if (bands_.size() <= MOST_UNROLLED) {
        std::array<Band::Share, MOST_UNROLLED> shares{};
        float total = 0;
        for (std::size_t i = 0; i < bands_.size(); ++i) {
            shares[i] = bands_[i].share_of_row(y);
            total += bands_[i].amplitude();
        }
        const std::span<const Band::Share> some = std::span(shares).first(bands_.size());
        switch (bands_.size()) {
        case 1:
            sum_shares<1>(some, total, std::span(row_));
            break;
        case 2:
            sum_shares<2>(some, total, std::span(row_));
            break;
        case 3:
            sum_shares<3>(some, total, std::span(row_));
            break;
        default:
            sum_shares<4>(some, total, std::span(row_));
            break;
        }
        return row_;
    }
    float total = 0;
    for (Band& band : bands_) {
        band.add_row(y, row_, total == 0);
        total += band.amplitude();
    }
    for (float& sum : row_) {
        sum /= total;
    }
    return row_;
}

} // namespace sim::noise
