#pragma once

#include "model/geo.hpp"
#include "support/rng.hpp"

#include <span>
#include <vector>

namespace sim::mapgen {

/// The positions of `count` points that lie far apart: `first`, and then always the point that is
/// farthest from all picked so far, the earliest of equals. At least one, and at most as many as
/// there are points.
std::vector<u32> farthest_points(std::span<const geo::Point> points, u32 first, std::size_t count);

/// `farthest_points` among the centres of some provinces or states, from a random first one.
/// There is at least one item.
template <class Key, class Place>
std::vector<Key> spread_picks(std::span<const Key> items, std::size_t count, rng::Rng& rng,
                              const IdList<Key, Place>& places) {
    std::vector<geo::Point> centers;
    centers.reserve(items.size());
    for (const Key item : items) {
        centers.push_back(places[item].center);
    }
    std::vector<Key> picks;
    for (const u32 pick :
         farthest_points(centers, rng.below(static_cast<u32>(items.size())), count)) {
        picks.push_back(items[pick]);
    }
    return picks;
}

} // namespace sim::mapgen
