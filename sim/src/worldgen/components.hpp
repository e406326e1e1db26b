#pragma once

#include "worldgen/raster.hpp"

#include <vector>

namespace sim::mapgen {

/// What joins two cells of the same surface.
enum class Contact : u8 { Edge, EdgeOrCorner };

/// The islands and the bodies of water of a mask. They are found by joining the runs of each row to
/// those above, since a map has far fewer runs than cells.
class Components {
public:
    /// Cells of one surface, side by side in one row.
    struct Run {
        Cell begin = 0;
        Cell end = 0;
        u32 component = 0; ///< the position of its component's first run
    };

    Components(const LandMask& mask, Contact contact);

    /// All cells, in order.
    const std::vector<Run>& runs() const { return runs_; }

    u32 component_of(Cell cell) const;

private:
    u32 first_run(u32 run);
    void join(u32 a, u32 b);

    std::vector<Run> runs_;
};

/// Turns each edge-connected body of `target` that has fewer than `min_size` cells into the other
/// surface.
void remove_small_components(LandMask& mask, Surface target, u32 min_size);

} // namespace sim::mapgen
