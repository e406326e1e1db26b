#include "rules/population.hpp"

namespace sim::population {
namespace {

constexpr u64 DAILY_BIRTHS_PER_100_000 = 3;

/// One in a hundred inhabitants a year.
constexpr u64 INHABITANTS_PER_DAILY_RECRUIT = 36'500;

void grow_in(world::ProvinceState& province) {
    province.population += province.population * DAILY_BIRTHS_PER_100_000 / 100'000;
}

void count_in(Holds& holds, const world::ProvinceState& province) {
    if (!province.owner) {
        return;
    }
    Hold& hold = holds[*province.owner];
    hold.owned_population += province.population;
    // Land that its owner does not control is held by nobody else only while nobody controls it.
    if (province.controller == province.owner) {
        hold.held_population += province.population;
    } else if (province.controller) {
        hold.invaded = true;
    }
}

} // namespace

Holds survey_holds(const world::WorldState& world) {
    Holds holds(world.countries.size());
    for (const world::ProvinceState& province : world.provinces) {
        count_in(holds, province);
    }
    return holds;
}

void grow(world::WorldState& world) {
    for (world::ProvinceState& province : world.provinces) {
        grow_in(province);
    }
}

Holds grow_and_survey(world::WorldState& world) {
    // Each province is counted once it has grown, and no other province's growth touches it.
    Holds holds(world.countries.size());
    for (world::ProvinceState& province : world.provinces) {
        grow_in(province);
        count_in(holds, province);
    }
    return holds;
}

void conscript(world::WorldState& world) {
    conscript(world, survey_holds(world));
}

void conscript(world::WorldState& world, const Holds& holds) {
    // The inhabitants of the provinces that a country owns are its hold's owned population.
    for (world::Country& country : world.countries) {
        country.military.manpower +=
            holds[country.id].owned_population / INHABITANTS_PER_DAILY_RECRUIT;
    }
}

} // namespace sim::population
