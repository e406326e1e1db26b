#pragma once

#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"
#include "support/groups.hpp"

#include <optional>
#include <span>

namespace sim::ai {

/// A land province that borders one under another country's control.
struct BorderProvince {
    ProvinceId id;
    bool war_front = false; ///< one of those countries is an enemy
};

/// The frontiers of all countries, from one pass over the map. Control decides, not ownership.
class Frontiers {
public:
    Frontiers(const geo::Geography& geo, const world::WorldState& world, const WarTable& wars);

    /// Ascending by province.
    std::span<const BorderProvince> frontier(CountryId country) const {
        return frontiers_[country];
    }

    /// Where `province` stands in the country's frontier, if it is part of it.
    std::optional<std::size_t> position(CountryId country, ProvinceId province) const {
        const std::span<const BorderProvince> border = frontier(country);
        const std::size_t position = positions_[province];
        if (position < border.size() && border[position].id == province) {
            return position;
        }
        return std::nullopt;
    }

private:
    Groups<CountryId, BorderProvince> frontiers_;
    IdList<ProvinceId, u32> positions_; ///< in its controller's frontier; 0 if it is in none
};

} // namespace sim::ai
