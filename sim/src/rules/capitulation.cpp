/*
 * Ends countries at war that hold too little of their own population. For each one, in list order,
 * it picks the country that occupies most of its provinces, shares the land out, and then erases
 * its divisions and wars and marks it dead. The war table and the survey of holds are rebuilt
 * after every fall, since both are derived from the world that the fall has just changed.
 */
#include "rules/capitulation.hpp"

#include "rules/indexes.hpp"
#include "rules/population.hpp"

#include <algorithm>

namespace sim::war {
namespace {

using world::ProvinceState;

using population::Hold;
using population::Holds;

bool is_occupied(const ProvinceState& province) {
    return province.controller && province.controller != province.owner;
}

bool is_beaten(const world::WorldState& world, const world::Country& country, const Hold& hold) {
    const bool capital_lost = world.provinces[country.capital].controller != country.id;
    // The shares are compared by multiplying, so nothing is rounded. Of 1000 owned, 249 held is
    // beaten outright, 250 to 499 only with the capital lost, and 500 not at all. Both tests are
    // strict, so a country that owns no population is not beaten by 0 < 0.
    return hold.invaded && (4 * hold.held_population < hold.owned_population ||
                            (capital_lost && 2 * hold.held_population < hold.owned_population));
}

/// Whoever occupies the most of its provinces; the lowest identifier among equals.
CountryId chief_occupier(const world::WorldState& world, CountryId loser) {
    IdList<CountryId, u32> occupied(world.countries.size());
    for (const ProvinceState& province : world.provinces) {
        if (province.owner == loser && is_occupied(province)) {
            ++occupied[*province.controller];
        }
    }
    // `max_element` returns the first of equal maxima, which gives the lowest identifier on a tie.
    return CountryId::from(std::ranges::max_element(occupied) - occupied.begin());
}

void share_out_land(world::WorldState& world, CountryId loser, CountryId winner) {
    for (ProvinceState& province : world.provinces) {
        if (province.owner == loser) {
            // The owner is set first, while the controller still names the occupier; the other way
            // round the occupier would be lost.
            province.owner = is_occupied(province) ? province.controller : winner;
            province.controller = province.owner;
        } else if (province.controller == loser) {
            // Nobody is at war with a dead country, so nobody could ever take this back.
            province.controller = province.owner;
        }
    }
}

// The country's record stays in `countries`, which is indexed by identifier; `alive` is what tells
// later passes to skip it.
void dissolve(world::WorldState& world, world::Country& loser) {
    std::erase_if(world.divisions,
                  [&](const military::Division& division) { return division.owner == loser.id; });
    std::erase_if(world.wars, [&](const War& war) { return war.involves(loser.id); });
    loser.alive = false;
    loser.economy.construction.clear();
}

} // namespace

std::vector<Event> check_capitulations(world::WorldState& world) {
    if (world.wars.empty()) {
        return {};
    }
    return check_capitulations(world, population::survey_holds(world));
}

std::vector<Event> check_capitulations(world::WorldState& world, Holds holds) {
    std::vector<Event> events;
    if (world.wars.empty()) {
        return events;
    }
    WarTable wars(world);
    for (world::Country& country : world.countries) {
        if (!country.alive || !wars.in_any_war(country.id) ||
            !is_beaten(world, country, holds[country.id])) {
            continue;
        }
        // This has to come before the land is shared out, which removes the occupations that it
        // counts.
        const CountryId winner = chief_occupier(world, country.id);
        share_out_land(world, country.id, winner);
        dissolve(world, country);
        events.emplace_back(Capitulated{country.id, winner});

        // A country whose only war was against the loser is no longer at war, and one that got
        // land back or gained some has a new share.
        wars = WarTable(world);
        holds = population::survey_holds(world);
    }
    return events;
}

} // namespace sim::war
