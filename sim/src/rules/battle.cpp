#include "rules/battle.hpp"

#include "rules/combat.hpp"

#include <algorithm>
#include <iterator>
#include <numeric>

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

void BattleSearch::find(world::WorldState& world, std::span<Division* const> marching,
                        std::span<const Station> belligerents, const WarTable& wars,
                        Battles& battles) {
    battles.clear();
    survey(world, marching, belligerents, wars);
    for (const auto [attacker, at] : approaches_) {
        const auto enemy = [&](const Division* division) {
            return is_trained_enemy(*attacker, *division, wars);
        };
        Target& target = targets_[at];
        // There is at most one battle in a province, so this is the one that a search of the
        // battles by province would find.
        if (target.battle != NONE) {
            // Who defends was settled by the first attacker; this one only has to have enemies
            // there too.
            if (std::ranges::any_of(occupants(at), enemy)) {
                battles.all()[target.battle].attackers.push_back(attacker);
            }
            continue;
        }
        // Most attackers are only about to enter a province of their own side's; a battle opens
        // at the first enemy.
        const std::span<Division* const> there = occupants(at);
        const auto first_enemy = std::ranges::find_if(there, enemy);
        if (first_enemy == there.end()) {
            continue;
        }
        Clash& battle = battles.open(target.province);
        std::ranges::copy_if(first_enemy, there.end(), std::back_inserter(battle.defenders), enemy);
        battle.attackers.push_back(attacker);
        target.battle = static_cast<u32>(battles.all().size() - 1);
    }
}

Clash& Battles::open(ProvinceId province) {
    if (size_ == clashes_.size()) {
        clashes_.emplace_back();
    }
    Clash& battle = clashes_[size_++];
    battle.province = province;
    battle.attackers.clear();
    battle.defenders.clear();
    return battle;
}

void BattleSearch::survey(world::WorldState& world, std::span<Division* const> marching,
                          std::span<const Station> belligerents, const WarTable& wars) {
    forget();
    if (target_of_.size() != world.provinces.size()) {
        target_of_ = IdList<ProvinceId, u32>(world.provinces.size(), NONE);
    }
    approaches_.clear();
    for (Division* attacker : marching) {
        if (wars.in_any_war(attacker->owner)) {
            approaches_.push_back({attacker, mark(attacker->movement->next())});
        }
    }

    if (approaches_.empty()) {
        return; // no target, so no occupant to gather
    }
    // One pass over the list finds every target's occupants in list order, into room for all the
    // divisions so that it tests no capacity. A counting sort then puts each target's together,
    // keeping that order.
    if (found_.size() < world.divisions.size()) {
        found_.resize(world.divisions.size());
    }
    std::size_t found = 0;
    for (const auto [position, location] : belligerents) {
        if (const u32 target = target_of_[location]; target != NONE) {
            found_[found++] = {&world.divisions[position], target};
        }
    }
    const std::span<const Approach> gathered = std::span(found_).first(found);
    // Counts go two places up. After the sum, entry `target + 1` is where the target's occupants
    // begin; filling moves that on to where the next target's begin, which is the entry's final
    // meaning.
    starts_.assign(targets_.size() + 2, 0);
    for (const Approach& occupant : gathered) {
        ++starts_[occupant.target + 2];
    }
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    occupants_.resize(gathered.size());
    for (const Approach& occupant : gathered) {
        occupants_[starts_[occupant.target + 1]++] = occupant.division;
    }
}

void BattleSearch::forget() {
    for (const Target& target : targets_) {
        target_of_[target.province] = NONE;
    }
    targets_.clear();
}

u32 BattleSearch::mark(ProvinceId province) {
    u32& target = target_of_[province];
    if (target == NONE) {
        // Noted before it is marked, so that an hour stopped in between forgets it all the same.
        targets_.push_back({province, NONE});
        target = static_cast<u32>(targets_.size() - 1);
    }
    return target;
}

void resolve_battles(const geo::Geography& geo, const content::Content& content,
                     const world::WorldState& world, std::span<const Clash> battles,
                     std::span<const Station> belligerents, const WarTable& wars,
                     DivisionsByProvince& divisions) {
    // Only a retreat asks where divisions stand, and few hours have one. An index built at the
    // first is the one that could have been kept since the hour began: it follows from where the
    // divisions stand, and each move since has changed that. It needs only the divisions that
    // can be enemies, and every defender that retreats is one of them.
    bool indexed = false;
    for (const Clash& battle : battles) {
        const geo::ProvinceGeo& battlefield = geo.provinces[battle.province];
        exchange_fire(battle, content.terrain[battlefield.terrain]);

        // One unbroken defender, even in reserve, holds the province for all.
        if (std::ranges::all_of(battle.defenders, is_broken)) {
            if (!indexed) {
                divisions.rebuild(world, belligerents);
                indexed = true;
            }
            for (Division* defender : battle.defenders) {
                retreat(geo, world, *defender, battlefield, divisions, wars);
            }
        }
    }
}

void remove_destroyed(world::WorldState& world, std::vector<Event>& events) {
    const auto is_destroyed = [](const Division& division) { return division.strength == 0; };
    // Mostly there is none, and then one pass finds that out.
    const auto first_lost = std::ranges::find_if(world.divisions, is_destroyed);
    if (first_lost == world.divisions.end()) {
        return;
    }
    const std::ranges::subrange rest(first_lost, world.divisions.end());
    for (const Division& lost : rest | std::views::filter(is_destroyed)) {
        events.emplace_back(
            DivisionDestroyed{lost.owner, lost.number, lost.template_.name, lost.location});
    }
    world.divisions.erase(std::ranges::remove_if(rest, is_destroyed).begin(), rest.end());
}

} // namespace sim::war
