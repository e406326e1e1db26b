#include "ai/frontier.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace sim::ai {

namespace {

constexpr u32 NOBODY = std::numeric_limits<u32>::max();

/// Every province's controller side by side, so that the look at every border of the map reads a
/// few bytes instead of two whole province records.
std::vector<u32> controllers(const world::WorldState& world) {
    std::vector<u32> controllers(world.provinces.size());
    std::ranges::transform(world.provinces, controllers.begin(), [](const auto& province) {
        return province.controller ? u32{province.controller->value} : NOBODY;
    });
    return controllers;
}

// The marks on a province, from the neighbours that it shares a border with.
constexpr u8 UNMARKED = 0;
constexpr u8 FOREIGN = 1; ///< a neighbour is under another country's control
constexpr u8 ENEMY = 2;   ///< and that country is at war with its own

} // namespace

Frontiers::Frontiers(const geo::Geography& geo, const world::WorldState& world,
                     const WarTable& wars)
    : positions_(geo.provinces.size()) {
    const std::vector<u32> controller_of = controllers(world);

    // A province borders a foreign one when both are under control, by different countries. That
    // test, and being at war, read the same from either side, so one look at each land border
    // marks both of its provinces as their own steps would. A sea province is never part of a
    // frontier, so a coast marks only its land.
    std::vector<u8> marks(controller_of.size(), UNMARKED);
    const auto look = [&](const geo::Border& border) -> u8 {
        const u32 first = controller_of[border.first.value];
        const u32 second = controller_of[border.second.value];
        if (first == second) [[likely]] {
            return UNMARKED;
        }
        if (first == NOBODY || second == NOBODY) {
            return UNMARKED;
        }
        const bool war = wars.at_war(CountryId::from(first), CountryId::from(second));
        return static_cast<u8>(FOREIGN | (war ? ENEMY : UNMARKED));
    };
    for (const geo::Border& border : geo.steps.land_borders()) {
        if (const u8 mark = look(border); mark != UNMARKED) {
            marks[border.first.value] |= mark;
            marks[border.second.value] |= mark;
        }
    }
    for (const geo::Border& coast : geo.steps.coasts()) {
        marks[coast.first.value] |= look(coast);
    }

    // Only land is marked, and none that nobody controls.
    const auto list = [&](auto add) {
        for (std::size_t province = 0; province < marks.size(); ++province) {
            if (const u8 mark = marks[province]; mark != UNMARKED) {
                add(CountryId::from(controller_of[province]),
                    BorderProvince{ProvinceId::from(province), (mark & ENEMY) != 0});
            }
        }
    };
    frontiers_ = {world.countries.size(), list};
    for (const CountryId country : world.countries.ids()) {
        const std::span<const BorderProvince> frontier = frontiers_[country];
        for (std::size_t position = 0; position < frontier.size(); ++position) {
            positions_[frontier[position].id] = static_cast<u32>(position);
        }
    }
}

} // namespace sim::ai
