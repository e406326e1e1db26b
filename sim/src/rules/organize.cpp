#include "rules/command.hpp"

#include <algorithm>

namespace sim::command {
namespace {

using military::Division;

/// An army being formed around a province.
struct Formation {
    ArmyId army;
    geo::Point center;
    u64 divisions = 0;
};

/// Up to `count` of the provinces where `divisions` stand: first the lowest, then each time the
/// one farthest from all those before (the lowest among equals).
std::vector<geo::Point> choose_centers(const geo::Geography& geo,
                                       std::span<Division* const> divisions, u64 count) {
    std::vector<ProvinceId> sites;
    std::ranges::transform(divisions, std::back_inserter(sites), &Division::location);
    sort_and_deduplicate(sites);

    std::vector<geo::Point> centers;
    const auto remoteness = [&](ProvinceId site) {
        float nearest = std::numeric_limits<float>::max();
        for (const geo::Point center : centers) {
            nearest = std::min(nearest, geo::squared_distance(geo.provinces[site].center, center));
        }
        return nearest;
    };
    while (centers.size() < count && !sites.empty()) {
        const auto farthest = std::ranges::max_element(sites, {}, remoteness);
        centers.push_back(geo.provinces[*farthest].center);
        sites.erase(farthest);
    }
    return centers;
}

/// The nearest formation with room (the earliest among equals), or the first if all are full.
Formation& formation_for(std::vector<Formation>& formations, geo::Point location, u64 room) {
    const auto best = std::ranges::min_element(formations, {}, [&](const Formation& formation) {
        return formation.divisions < room ? geo::squared_distance(location, formation.center)
                                          : std::numeric_limits<float>::infinity();
    });
    return *best;
}

} // namespace

void organize(const geo::Geography& geo, const content::Content& content, world::WorldState& world,
              CountryId country) {
    std::vector<Division*> divisions;
    for (Division& division : world.divisions) {
        if (division.owner == country) {
            divisions.push_back(&division);
        }
    }
    if (divisions.empty()) {
        return;
    }

    const u64 per_army = std::max(content.rules.divisions_per_army, 1U);
    const u64 armies = divide_up<u64>(divisions.size(), per_army);
    for (u64 commanders = 0; commanders < armies + 1; ++commanders) { // one is a spare
        commission(world, country);
    }

    std::vector<Formation> formations;
    for (const geo::Point center : choose_centers(geo, divisions, armies)) {
        formations.push_back({raise_army(world, country), center});
    }
    for (Division* division : divisions) {
        Formation& formation =
            formation_for(formations, geo.provinces[division->location].center, 2 * per_army);
        ++formation.divisions;
        division->army = formation.army;
    }
}

} // namespace sim::command
