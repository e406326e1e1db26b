/*
 * Derives the steps, land borders and coasts from the provinces' neighbour lists, and finds the
 * province of a cell.
 */
#include "model/geo.hpp"

namespace sim::geo {

Steps::Steps(const IdList<ProvinceId, ProvinceGeo>& provinces)
    : steps_(provinces.size(), [&](auto add) {
          for (const ProvinceGeo& from : provinces) {
              for (const ProvinceId to : from.neighbors) {
                  add(from.id, {to, milli_distance(from.center, provinces[to].center)});
              }
          }
      }) {
    for (const ProvinceGeo& from : provinces) {
        if (!from.is_land()) {
            continue;
        }
        for (const ProvinceId to : from.neighbors) {
            if (!provinces[to].is_land()) {
                // Recorded from the land side only, as sea provinces are skipped above.
                coasts_.push_back({from.id, to});
            } else if (from.id < to) {
                // Neighbours list each other, so without this test each border would appear twice.
                land_borders_.push_back({from.id, to});
            }
        }
    }
}

ProvinceId Geography::province_at(u32 x, u32 y, std::source_location where) const {
    // Widened before multiplying, so that the product cannot wrap at 32 bits.
    const std::size_t cell = std::size_t{y} * width + x;
    if (cell >= province_map.size()) {
        stop_out_of_range(cell, province_map.size(), where);
    }
    return province_map[cell];
}

} // namespace sim::geo
