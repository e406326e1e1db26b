#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

#include <memory>
#include <vector>

namespace sim::military {

struct HourlyOutcome {
    std::vector<war::Event> events; ///< improved commanders, then destroyed divisions
    bool borders_changed = false;   ///< some division took control of a province
};

/// The space that the hourly rules work in, kept from one hour to the next so that an hour of a
/// game under way allocates next to nothing. An hour reads nothing in it that an earlier hour left:
/// it holds no part of the game, and a copy starts out empty.
class HourlySpace {
public:
    HourlySpace();
    HourlySpace(const HourlySpace& /*other*/);
    HourlySpace(HourlySpace&&) noexcept;
    HourlySpace& operator=(const HourlySpace& /*other*/);
    HourlySpace& operator=(HourlySpace&&) noexcept;
    ~HourlySpace();

    struct Parts; ///< defined with the rules that use them
    Parts& parts();

private:
    std::unique_ptr<Parts> parts_; ///< made at the first hour
};

/// One hour of the armed forces: training, marching, fighting, recovering.
HourlyOutcome hourly(const geo::Geography& geo, const content::Content& content,
                     world::WorldState& world, HourlySpace& space);

/// The same hour, in space of its own.
HourlyOutcome hourly(const geo::Geography& geo, const content::Content& content,
                     world::WorldState& world);

} // namespace sim::military
