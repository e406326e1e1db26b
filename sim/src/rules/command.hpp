#pragma once

// Armies and commanders: how they come, grow and go.

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

#include <span>
#include <vector>

namespace sim::command {

/// The most divisions that an order may put into one army.
inline u64 army_capacity(const content::Rules& rules) {
    return 2 * u64{rules.divisions_per_army};
}

u64 army_size(const world::WorldState& world, ArmyId army);

/// The commander who leads the army, or null if it has none.
Commander* leader_of(world::WorldState& world, const Army& army);

/// Sets every division's bonus from the skills of its army's commander.
void refresh_bonuses(const content::Content& content, world::WorldState& world);

/// An hour of experience for the commander of each army that fought, however often it is listed.
/// Returns a `CommanderImproved` for each skill that rose, by ascending army.
std::vector<war::Event> gain_experience(const content::Content& content, world::WorldState& world,
                                        std::vector<ArmyId> fighting);

/// A new commander without an army, with a drawn name and drawn skills.
CommanderId commission(world::WorldState& world, CountryId country);

/// A new, empty army, under the country's first free commander if there is one.
ArmyId raise_army(world::WorldState& world, CountryId country);

/// Removes the armies and commanders of dead countries.
void prune(world::WorldState& world);

/// One new commander for each living country that lacks one for each army's worth of its
/// divisions, plus a spare.
void monthly(const content::Content& content, world::WorldState& world);

/// Groups a country's starting divisions into armies by where they stand, and finds them
/// commanders.
void organize(const geo::Geography& geo, const content::Content& content, world::WorldState& world,
              CountryId country);

} // namespace sim::command
