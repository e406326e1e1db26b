#include "ai/frontier.hpp"

#include <utility>
#include <vector>

namespace sim::ai {

Frontiers::Frontiers(const geo::Geography& geo, const world::WorldState& world,
                     const WarTable& wars)
    : positions_(geo.provinces.size()) {
    std::vector<std::pair<CountryId, BorderProvince>> found;
    found.reserve(geo.provinces.size());
    IdList<CountryId, u32> lengths(world.countries.size());

    for (const geo::ProvinceGeo& province : geo.land_provinces()) {
        const std::optional<CountryId> country = world.provinces[province.id].controller;
        if (!country) {
            continue;
        }
        bool border = false;
        bool war_front = false;
        for (const geo::Step& step : geo.steps[province.id]) {
            const CountryId other = world.provinces[step.to].controller.value_or(*country);
            if (other != *country) {
                border = true;
                war_front = war_front || wars.at_war(*country, other);
            }
        }
        if (border) {
            positions_[province.id] = lengths[*country]++;
            found.emplace_back(*country, BorderProvince{province.id, war_front});
        }
    }

    const auto list = [&](auto add) {
        for (const auto& [country, province] : found) {
            add(country, province);
        }
    };
    frontiers_ = {world.countries.size(), list};
}

} // namespace sim::ai
