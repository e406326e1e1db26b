#include "rules/battle.hpp"

#include "rules/combat.hpp"

#include <algorithm>

namespace sim::war {
namespace {

using military::Division;
using Engaged = std::span<Division* const>;

/// Below this organisation a division neither attacks nor holds its ground.
constexpr u32 BREAKING_POINT = 100;

/// Permille of organisation lost in an hour under 100,000 points of fire.
constexpr u64 HITS_PER_100_000_FIRE = 28;

/// Strength falls this many times slower than organisation.
constexpr u64 STRENGTH_RESILIENCE = 5;

bool is_trained_enemy(const Division& attacker, const Division& division, const WarTable& wars) {
    return division.is_ready() && wars.at_war(attacker.owner, division.owner);
}

Side trained_enemies(world::WorldState& world, const Division& attacker, ProvinceId province,
                     const DivisionsByProvince& divisions, const WarTable& wars) {
    Side enemies;
    for (const Division& division : divisions[province]) {
        if (is_trained_enemy(attacker, division, wars)) {
            enemies.push_back(&record_of(world, division));
        }
    }
    return enemies;
}

/// The divisions that fit the frontage, from the first on. The first always does; the others wait.
Engaged engage(const Side& side, u32 frontage) {
    u32 width = side.front()->template_.stats.width;
    std::size_t count = 1;
    for (; count < side.size(); ++count) {
        width += side[count]->template_.stats.width;
        if (width > frontage) {
            break;
        }
    }
    return Engaged(side).first(count);
}

u64 fire_of(Engaged side, u64 (&power)(const Division&)) {
    u64 fire = 0;
    for (const Division* division : side) {
        fire += power(*division);
    }
    return fire;
}

void take_fire(Engaged side, u64 fire) {
    const u64 hit = fire * HITS_PER_100_000_FIRE / 100'000 / side.size();
    for (Division* division : side) {
        // Full armour turns away four tenths.
        const u64 damage = (PERMILLE - division->template_.stats.armor_permille * 4 / 10) * hit;
        division->organization =
            saturating_sub(division->organization, static_cast<u32>(damage / PERMILLE));
        division->strength = saturating_sub(
            division->strength, static_cast<u32>(damage / (STRENGTH_RESILIENCE * PERMILLE)));
    }
}

bool is_broken(const Division* division) {
    return division->organization < BREAKING_POINT;
}

void exchange_fire(const Clash& battle, const content::TerrainDef& terrain) {
    const Engaged attackers = engage(battle.attackers, terrain.width);
    const Engaged defenders = engage(battle.defenders, terrain.width);

    // Both sides fire before either is hit. Terrain shields the defenders only.
    const u64 assault = through_cover(fire_of(attackers, attack_power), terrain);
    const u64 resistance = fire_of(defenders, defense_power);
    take_fire(defenders, assault);
    take_fire(attackers, resistance);

    for (Division* attacker : attackers) {
        if (is_broken(attacker)) {
            attacker->movement.reset();
        }
    }
}

/// To the first neighbour of the battlefield that is its own side's land and free of enemies.
void retreat(const geo::Geography& geo, const world::WorldState& world, Division& division,
             const geo::ProvinceGeo& battlefield, DivisionsByProvince& divisions,
             const WarTable& wars) {
    const auto refuge = std::ranges::find_if(battlefield.neighbors, [&](ProvinceId neighbor) {
        return geo.provinces[neighbor].is_land() &&
               world.provinces[neighbor].controller == division.owner &&
               !divisions.has_enemy(neighbor, division.owner, wars);
    });
    if (refuge == battlefield.neighbors.end()) {
        division.strength = 0;
        return;
    }
    divisions.relocate(division, *refuge);
    division.movement.reset();
}

} // namespace

std::vector<Clash> find_battles(world::WorldState& world, std::span<Division* const> marching,
                                const DivisionsByProvince& divisions, const WarTable& wars) {
    std::vector<Clash> battles;
    for (Division* attacker : marching) {
        if (!wars.in_any_war(attacker->owner)) {
            continue;
        }
        const ProvinceId target = attacker->movement->next();
        if (const auto known = position_of(battles, target, &Clash::province)) {
            // Who defends was settled by the first attacker; this one only has to have enemies
            // there too.
            const auto enemy = [&](const Division& division) {
                return is_trained_enemy(*attacker, division, wars);
            };
            if (std::ranges::any_of(divisions[target], enemy)) {
                battles[*known].attackers.push_back(attacker);
            }
            continue;
        }
        if (Side enemies = trained_enemies(world, *attacker, target, divisions, wars);
            !enemies.empty()) {
            battles.push_back({target, {attacker}, std::move(enemies)});
        }
    }
    return battles;
}

void resolve_battles(const geo::Geography& geo, const content::Content& content,
                     const world::WorldState& world, std::span<const Clash> battles,
                     DivisionsByProvince& divisions, const WarTable& wars) {
    for (const Clash& battle : battles) {
        const geo::ProvinceGeo& battlefield = geo.provinces[battle.province];
        exchange_fire(battle, content.terrain[battlefield.terrain]);

        // One unbroken defender, even in reserve, holds the province for all.
        if (std::ranges::all_of(battle.defenders, is_broken)) {
            for (Division* defender : battle.defenders) {
                retreat(geo, world, *defender, battlefield, divisions, wars);
            }
        }
    }
}

void remove_destroyed(world::WorldState& world, std::vector<Event>& events) {
    const auto is_destroyed = [](const Division& division) { return division.strength == 0; };
    for (const Division& lost : world.divisions | std::views::filter(is_destroyed)) {
        events.emplace_back(
            DivisionDestroyed{lost.owner, lost.number, lost.template_.name, lost.location});
    }
    std::erase_if(world.divisions, is_destroyed);
}

} // namespace sim::war
