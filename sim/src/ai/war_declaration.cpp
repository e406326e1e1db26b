#include "ai/steps.hpp"
#include "rules/combat.hpp"

#include <algorithm>

namespace sim::ai {
namespace {

/// 1 April 1936, whenever the scenario starts.
constexpr date::GameDate END_OF_PEACE{-295'872};

constexpr u64 WAR_PERCENT = 15;

/// A neighbour is prey when its power is below this share of the country's own.
constexpr u64 PREY_PERCENT = 50;

u64 army_power(const Situation& situation, CountryId country) {
    u64 power = 0;
    for (const military::Division* division : situation.divisions_of[country]) {
        if (division->is_ready()) {
            power += war::attack_power(*division) + war::defense_power(*division);
        }
    }
    return power;
}

/// The living countries that control a province next to one of its own, ascending.
std::vector<CountryId> neighbors_of(const Situation& situation, CountryId country) {
    std::vector<CountryId> neighbors;
    for (const BorderProvince& province : situation.frontiers.frontier(country)) {
        for (const ProvinceId across : situation.geo.provinces[province.id].neighbors) {
            const CountryId other = situation.world.provinces[across].controller.value_or(country);
            if (other != country && situation.world.countries[other].alive) {
                neighbors.push_back(other);
            }
        }
    }
    sort_and_deduplicate(neighbors);
    return neighbors;
}

/// The weakest neighbour that is prey; the lowest among equals.
std::optional<CountryId> choose_prey(const Situation& situation, CountryId country) {
    const u64 own_power = army_power(situation, country);
    std::optional<CountryId> prey;
    u64 prey_power = 0;
    for (const CountryId neighbor : neighbors_of(situation, country)) {
        const u64 power = army_power(situation, neighbor);
        if (power * 100 < own_power * PREY_PERCENT && (!prey || power < prey_power)) {
            prey = neighbor;
            prey_power = power;
        }
    }
    return prey;
}

} // namespace

void consider_war(const Situation& situation, const world::Country& country, rng::Rng& rng,
                  Orders& orders) {
    if (situation.world.date < END_OF_PEACE || !happens(rng, WAR_PERCENT)) {
        return;
    }
    if (const std::optional<CountryId> prey = choose_prey(situation, country.id)) {
        orders.emplace_back(sim::DeclareWar{country.id, *prey});
    }
}

} // namespace sim::ai
