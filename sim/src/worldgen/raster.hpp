#pragma once

#include "support/numbers.hpp"

#include <cstring>
#include <span>
#include <vector>

namespace sim::mapgen {

/// The position of a cell in a raster: y * width + x.
using Cell = u32;

/// A value for each cell of a map, row by row.
template <class T>
struct Raster {
    u32 width = 0;
    u32 height = 0;
    std::vector<T> cells = std::vector<T>(std::size_t{width} * height);

    std::span<T> row(u32 y) { return std::span(cells).subspan(std::size_t{y} * width, width); }
    std::span<const T> row(u32 y) const {
        return std::span(cells).subspan(std::size_t{y} * width, width);
    }
};

enum class Surface : u8 { Water, Land };

using LandMask = Raster<Surface>;

/// Where the stretch of values equal to `row[begin]` ends.
template <class T>
u32 end_of_run(std::span<const T> row, u32 begin) {
    u32 end = begin;
    while (end < row.size() && row[end] == row[begin]) {
        ++end;
    }
    return end;
}

/// A mask has only two surfaces, so a run of one ends at the next cell of the other, which
/// `memchr` finds many bytes at a time.
template <>
inline u32 end_of_run(std::span<const Surface> row, u32 begin) {
    const Surface other = row[begin] == Surface::Land ? Surface::Water : Surface::Land;
    const void* found =
        std::memchr(row.data() + begin, static_cast<int>(other), row.size() - begin);
    return found == nullptr ? static_cast<u32>(row.size())
                            : static_cast<u32>(static_cast<const Surface*>(found) - row.data());
}

/// Calls `visit(begin, end)` for each longest stretch of equal values in `row`, left to right.
template <class T>
void for_each_run(std::span<const T> row, auto visit) {
    for (u32 begin = 0, end = 0; begin < row.size(); begin = end) {
        end = end_of_run(row, begin);
        visit(begin, end);
    }
}

} // namespace sim::mapgen
