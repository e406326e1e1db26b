#include "ai/frontier.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace sim::ai {

namespace {

constexpr u32 NOBODY = std::numeric_limits<u32>::max();

/// Every province's controller side by side, so that the look along every step of the map reads a
/// few bytes instead of a whole province record.
std::vector<u32> controllers(const world::WorldState& world) {
    std::vector<u32> controllers(world.provinces.size(), NOBODY);
    for (std::size_t province = 0; province < controllers.size(); ++province) {
        if (const std::optional<CountryId>& controller =
                world.provinces[ProvinceId::from(province)].controller) {
            controllers[province] = controller->value;
        }
    }
    return controllers;
}

} // namespace

Frontiers::Frontiers(const geo::Geography& geo, const world::WorldState& world,
                     const WarTable& wars)
    : positions_(geo.provinces.size()) {
    std::vector<std::pair<CountryId, BorderProvince>> found;
    found.reserve(geo.provinces.size());
    IdList<CountryId, u32> lengths(world.countries.size());
    const std::vector<u32> controller_of = controllers(world);

    for (const ProvinceId province : geo.provinces.ids()) {
        const u32 country = controller_of[province.value];
        if (country == NOBODY) {
            continue;
        }
        // Land that nobody controls borders nobody. Most provinces border only their own
        // country's, so the steps are first only tested, without a branch for each; and whether
        // the province is land at all is asked only of the borders, which spares reading the
        // map's record of every other province.
        const std::span<const geo::Step> steps = geo.steps[province];
        const auto foreign = [&](const geo::Step& step) {
            const u32 other = controller_of[step.to.value];
            return (other != country) & (other != NOBODY);
        };
        bool border = false;
        for (const geo::Step& step : steps) {
            border |= foreign(step);
        }
        if (!border || !geo.provinces[province].is_land()) {
            continue;
        }
        const bool war_front = std::ranges::any_of(steps, [&](const geo::Step& step) {
            return foreign(step) && wars.at_war(CountryId::from(country),
                                                CountryId::from(controller_of[step.to.value]));
        });
        positions_[province] = lengths[CountryId::from(country)]++;
        found.emplace_back(CountryId::from(country), BorderProvince{province, war_front});
    }

    const auto list = [&](auto add) {
        for (const auto& [country, province] : found) {
            add(country, province);
        }
    };
    frontiers_ = {world.countries.size(), list};
}

} // namespace sim::ai
