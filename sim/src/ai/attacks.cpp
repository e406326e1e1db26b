#include "ai/steps.hpp"
#include "rules/combat.hpp"
#include "rules/routes.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace sim::ai {
namespace {

using military::Division;
using Attackers = std::span<const Division* const>;

/// The organisation that a division needs to be sent into an attack.
constexpr u32 RESTED = 700;

/// The country's rested divisions in the province, the best organised first, into `attackers`.
void gather_attackers(const Situation& situation, CountryId country, ProvinceId province,
                      std::vector<const Division*>& attackers) {
    attackers.clear();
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
}

/// The attackers not yet sent, and the sum of their attack power.
///
/// The sum is taken once, and the power of those sent is taken off it. Unsigned sums wrap around
/// alike in any order, so what is left is always exactly the sum of the rest.
class Remaining {
public:
    explicit Remaining(std::span<const Division* const> attackers) : attackers_(attackers) {
        for (const Division* attacker : attackers_) {
            power_ += war::attack_power(*attacker);
        }
    }

    Attackers attackers() const { return attackers_; }
    u64 power() const { return power_; }

    /// Takes `count` of them off the front.
    void send(std::size_t count) {
        for (const Division* attacker : attackers_.first(count)) {
            power_ -= war::attack_power(*attacker);
        }
        attackers_ = attackers_.subspan(count);
    }

private:
    Attackers attackers_;
    u64 power_ = 0;
};

/// The defence power of the divisions there at war with the country, trained or not; none if
/// there is no such division.
std::optional<u64> enemy_defense(const Situation& situation, CountryId country,
                                 ProvinceId province) {
    std::optional<u64> theirs;
    for (const Division& defender : situation.divisions_in[province]) {
        if (situation.wars.at_war(country, defender.owner)) {
            theirs = theirs.value_or(0) + war::defense_power(defender);
        }
    }
    return theirs;
}

/// Whether the attackers have odds of three to two against the defenders, after the terrain.
bool outmatch(const Situation& situation, u64 ours, u64 theirs, ProvinceId target) {
    const content::TerrainDef& terrain =
        situation.content.terrain[situation.geo.provinces[target].terrain];
    return 2 * war::through_cover(ours, terrain) >= 3 * theirs;
}

/// How many of the attackers in `base`, from the front, are to march into `target`.
std::size_t force_for(const Situation& situation, CountryId country, const Remaining& remaining,
                      const geo::ProvinceGeo& base, ProvinceId target) {
    if (const std::optional<u64> theirs = enemy_defense(situation, country, target)) {
        return outmatch(situation, remaining.power(), *theirs, target)
                   ? remaining.attackers().size()
                   : 0;
    }
    // One division takes empty land, but the last one does not leave an enemy at the door.
    const auto holds_enemies = [&](ProvinceId province) {
        return situation.divisions_in.has_enemy(province, country, situation.wars);
    };
    return remaining.attackers().size() > 1 || std::ranges::none_of(base.neighbors, holds_enemies)
               ? 1
               : 0;
}

void attack_from(const Situation& situation, CountryId country, const geo::ProvinceGeo& base,
                 std::vector<const Division*>& available, Orders& orders) {
    gather_attackers(situation, country, base.id, available);
    if (available.empty()) {
        return;
    }
    Remaining remaining(available);
    for (const ProvinceId target : base.neighbors) {
        if (remaining.attackers().empty()) {
            return;
        }
        if (situation.world.provinces[target].controller == country ||
            !military::can_enter(situation.geo, situation.world, situation.wars, country, target)) {
            continue;
        }
        const std::size_t force = force_for(situation, country, remaining, base, target);
        for (const Division* attacker : remaining.attackers().first(force)) {
            orders.emplace_back(sim::MoveDivision{country, attacker->id, target});
        }
        remaining.send(force);
    }
}

} // namespace

void plan_attacks(const Situation& situation, const world::Country& country, Orders& orders) {
    std::vector<const Division*>& attackers = situation.scratch.attackers;
    for (const BorderProvince& province : situation.frontiers.frontier(country.id)) {
        if (province.war_front) {
            attack_from(situation, country.id, situation.geo.provinces[province.id], attackers,
                        orders);
        }
    }
}

} // namespace sim::ai
