/*
 * Derives map points from the current world: where battles are drawn and where the capitals of
 * living countries lie.
 */
#include "views/markers.hpp"

namespace views {

std::vector<sim::geo::Point> battle_markers(const sim::geo::Geography& geo,
                                            const sim::world::WorldState& world) {
    std::vector<sim::geo::Point> markers;
    markers.reserve(world.battles.size());
    for (const sim::war::Battle& battle : world.battles) {
        const sim::geo::Point contested = geo.provinces[battle.province].center;
        // Stays null without attackers or when the lookup finds no division; the contested centre
        // then stands in for both ends, and the midpoint is that centre.
        const sim::military::Division* attacker =
            battle.attackers.empty() ? nullptr : world.division(battle.attackers.front());
        const sim::geo::Point from =
            attacker ? geo.provinces[attacker->location].center : contested;
        // Centres (100, 40) and (120, 60) give (110, 50).
        markers.push_back({(contested.x + from.x) * 0.5F, (contested.y + from.y) * 0.5F});
    }
    return markers;
}

std::vector<Capital> capitals(const sim::geo::Geography& geo, const sim::world::WorldState& world) {
    std::vector<Capital> found;
    // Dead countries are skipped, so an index here is not a country identifier.
    for (const sim::world::Country& country : world.countries) {
        if (country.alive) {
            found.push_back({country.id, geo.provinces[country.capital].center});
        }
    }
    return found;
}

} // namespace views
