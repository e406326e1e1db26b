#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

#include <vector>

namespace sim::military {

struct HourlyOutcome {
    std::vector<war::Event> events; ///< improved commanders, then destroyed divisions
    bool borders_changed = false;   ///< some division took control of a province
};

/// One hour of the armed forces: training, marching, fighting, recovering.
HourlyOutcome hourly(const geo::Geography& geo, const content::Content& content,
                     world::WorldState& world);

} // namespace sim::military
