#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"

#include <span>
#include <vector>

namespace sim::war {

using Side = std::vector<military::Division*>;

/// A `Battle` while it is being fought, with its divisions at hand. Neither side is empty.
struct Clash {
    ProvinceId province;
    Side attackers;
    Side defenders;
};

/// The battles that the `marching` divisions run into: a division attacks the province it is about
/// to enter if trained enemies stand there. A province has one battle, against the enemies of its
/// first attacker.
std::vector<Clash> find_battles(world::WorldState& world,
                                std::span<military::Division* const> marching,
                                const DivisionsByProvince& divisions, const WarTable& wars);

/// One hour of combat, battle after battle: losses, attacks called off, retreats. A division that
/// is wiped out or cut off is left with strength 0.
void resolve_battles(const geo::Geography& geo, const content::Content& content,
                     const world::WorldState& world, std::span<const Clash> battles,
                     DivisionsByProvince& divisions, const WarTable& wars);

/// Removes the divisions of strength 0, with a `DivisionDestroyed` for each in list order.
void remove_destroyed(world::WorldState& world, std::vector<Event>& events);

} // namespace sim::war
