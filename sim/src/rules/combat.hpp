#pragma once

// The one definition of fighting strength, for battles and for the computer opponents alike.
// Every division rounds at every stage on its own: replays depend on it.

#include "content/definitions.hpp"
#include "model/military.hpp"

#include <algorithm>

namespace sim::war {

/// A template's points, scaled by strength in full and by organisation and supply by half.
inline u64 effective_points(const military::Division& division, u64 points) {
    const auto half_weight = [](u32 permille) { return u64{PERMILLE / 2 + permille / 2}; };
    const u64 organized =
        division.strength * points * half_weight(division.organization) / PERMILLE;
    return organized * half_weight(division.supply) / PERMILLE;
}

inline u64 attack_value(const military::Division& division) {
    return effective_points(division, division.template_.stats.attack);
}

inline u64 defense_value(const military::Division& division) {
    return effective_points(division, division.template_.stats.defense);
}

/// The fire of an attacking division.
inline u64 attack_power(const military::Division& division) {
    return division.bonus.attack * attack_value(division) / PERMILLE;
}

/// The fire of a defending division: its defence and a third of its attack.
inline u64 defense_power(const military::Division& division) {
    const u64 bonus = division.bonus.defense;
    return bonus * attack_value(division) / (3 * u64{PERMILLE}) +
           bonus * defense_value(division) / PERMILLE;
}

/// The part of the attackers' fire that the terrain lets through.
inline u64 through_cover(u64 fire, const content::TerrainDef& terrain) {
    return saturating_sub<u64>(PERMILLE, terrain.defense) * fire / PERMILLE;
}

} // namespace sim::war
