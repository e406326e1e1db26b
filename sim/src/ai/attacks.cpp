#include "ai/steps.hpp"
#include "rules/combat.hpp"
#include "rules/routes.hpp"

#include <algorithm>

namespace sim::ai {
namespace {

using military::Division;
using Attackers = std::span<const Division* const>;

/// The organisation that a division needs to be sent into an attack.
constexpr u32 RESTED = 700;

/// The best organised first.
std::vector<const Division*> attackers_in(const Situation& situation, CountryId country,
                                          ProvinceId province) {
    std::vector<const Division*> attackers;
    for (const Division& division : situation.divisions_in[province]) {
        if (division.owner == country && division.is_ready() && situation.is_idle(division) &&
            division.organization >= RESTED) {
            attackers.push_back(&division);
        }
    }
    std::ranges::sort(attackers, [](const Division* a, const Division* b) {
        return a->organization != b->organization ? a->organization > b->organization
                                                  : a->id < b->id;
    });
    return attackers;
}

/// Whether the attackers have odds of three to two, after the terrain. Enemies in training count.
bool outmatch(const Situation& situation, CountryId country, Attackers attackers,
              ProvinceId target) {
    u64 ours = 0;
    for (const Division* attacker : attackers) {
        ours += war::attack_power(*attacker);
    }
    u64 theirs = 0;
    for (const Division& defender : situation.divisions_in[target]) {
        if (situation.wars.at_war(country, defender.owner)) {
            theirs += war::defense_power(defender);
        }
    }
    const content::TerrainDef& terrain =
        situation.content.terrain[situation.geo.provinces[target].terrain];
    return 2 * war::through_cover(ours, terrain) >= 3 * theirs;
}

/// How many of the attackers in `base`, from the front, are to march into `target`.
std::size_t force_for(const Situation& situation, CountryId country, Attackers attackers,
                      const geo::ProvinceGeo& base, ProvinceId target) {
    const auto holds_enemies = [&](ProvinceId province) {
        return situation.divisions_in.has_enemy(province, country, situation.wars);
    };
    if (holds_enemies(target)) {
        return outmatch(situation, country, attackers, target) ? attackers.size() : 0;
    }
    // One division takes empty land, but the last one does not leave an enemy at the door.
    return attackers.size() > 1 || std::ranges::none_of(base.neighbors, holds_enemies) ? 1 : 0;
}

void attack_from(const Situation& situation, CountryId country, const geo::ProvinceGeo& base,
                 Orders& orders) {
    const std::vector<const Division*> available = attackers_in(situation, country, base.id);
    Attackers remaining = available;
    for (const ProvinceId target : base.neighbors) {
        if (remaining.empty()) {
            return;
        }
        if (situation.world.provinces[target].controller == country ||
            !military::can_enter(situation.geo, situation.world, situation.wars, country, target)) {
            continue;
        }
        const std::size_t force = force_for(situation, country, remaining, base, target);
        for (const Division* attacker : remaining.first(force)) {
            orders.emplace_back(sim::MoveDivision{country, attacker->id, target});
        }
        remaining = remaining.subspan(force);
    }
}

} // namespace

void plan_attacks(const Situation& situation, const world::Country& country, Orders& orders) {
    for (const BorderProvince& province : situation.frontiers.frontier(country.id)) {
        if (province.war_front) {
            attack_from(situation, country.id, situation.geo.provinces[province.id], orders);
        }
    }
}

} // namespace sim::ai
