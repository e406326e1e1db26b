#include "rules/population.hpp"

namespace sim::population {
namespace {

constexpr u64 DAILY_BIRTHS_PER_100_000 = 3;

/// One in a hundred inhabitants a year.
constexpr u64 INHABITANTS_PER_DAILY_RECRUIT = 36'500;

} // namespace

void grow(world::WorldState& world) {
    for (world::ProvinceState& province : world.provinces) {
        province.population += province.population * DAILY_BIRTHS_PER_100_000 / 100'000;
    }
}

void conscript(world::WorldState& world) {
    IdList<CountryId, u64> inhabitants(world.countries.size());
    for (const world::ProvinceState& province : world.provinces) {
        if (province.owner) {
            inhabitants[*province.owner] += province.population;
        }
    }
    for (world::Country& country : world.countries) {
        country.military.manpower += inhabitants[country.id] / INHABITANTS_PER_DAILY_RECRUIT;
    }
}

} // namespace sim::population
