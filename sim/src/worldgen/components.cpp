/*
 * Finds connected bodies of one surface with a union-find over the runs of each row, in one pass
 * from top to bottom. Links lead only to earlier runs, so a last pass in ascending order can point
 * every run straight at its component's first run. `remove_small_components` adds up cells under
 * that position and repaints the bodies that are too small.
 */
#include "worldgen/components.hpp"

#include <algorithm>

namespace sim::mapgen {

// Until the last step, a run's `component` is only some earlier run of the component, or itself.
Components::Components(const LandMask& mask, Contact contact) {
    // With a width of 10, a run above that ends at 5 and one that begins at 15 meet only at a
    // corner: 5 + 10 <= 15 skips the pair, while a reach of 1 keeps it.
    const u32 reach = contact == Contact::EdgeOrCorner ? 1 : 0;
    u32 above = 0; // the first run of the row above that can still touch one of this row
    for (u32 y = 0; y < mask.height; ++y) {
        const auto row_begin = static_cast<u32>(runs_.size());
        for_each_run(mask.row(y), [&](u32 left, u32 right) {
            const auto run = static_cast<u32>(runs_.size());
            const Cell begin = y * mask.width + left;
            const Cell end = y * mask.width + right;
            runs_.push_back({begin, end, run});
            while (above < row_begin && runs_[above].end + mask.width + reach <= begin) {
                ++above;
            }
            // `above` itself stays put here, because a wide run above may also touch the next run
            // of this row.
            for (u32 i = above; i < row_begin && runs_[i].begin + mask.width < end + reach; ++i) {
                if (mask.cells[runs_[i].begin] == mask.cells[begin]) {
                    join(i, run);
                }
            }
        });
        above = row_begin;
    }
    for (Run& run : runs_) {
        run.component = runs_[run.component].component;
    }
}

u32 Components::component_of(Cell cell) const {
    // The runs cover the mask without gaps, so the first one that ends beyond `cell` holds it. The
    // cell must lie on the mask.
    return std::ranges::upper_bound(runs_, cell, {}, &Run::end)->component;
}

u32 Components::first_run(u32 run) {
    while (runs_[run].component != run) {
        u32& earlier = runs_[run].component;
        earlier = runs_[earlier].component; // halves the way for the next search
        run = earlier;
    }
    return run;
}

void Components::join(u32 a, u32 b) {
    // The lower position stays the root, which the constructor's last pass relies on.
    const auto [earlier, later] = std::minmax({first_run(a), first_run(b)});
    runs_[later].component = earlier;
}

void remove_small_components(LandMask& mask, Surface target, u32 min_size) {
    const Components components(mask, Contact::Edge);
    std::vector<u32> sizes(components.runs().size());
    for (const auto [begin, end, component] : components.runs()) {
        // Only the entries at first runs fill up; the others stay 0.
        sizes[component] += end - begin;
    }
    const Surface other = target == Surface::Land ? Surface::Water : Surface::Land;
    for (const auto [begin, end, component] : components.runs()) {
        if (mask.cells[begin] == target && sizes[component] < min_size) {
            std::fill(mask.cells.begin() + begin, mask.cells.begin() + end, other);
        }
    }
}

} // namespace sim::mapgen
