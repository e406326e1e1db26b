/*
 * Builds the indexes that planning reads: wars, frontiers, fighting divisions, divisions by
 * province and by owner, and the size of each army. Most are filled in the constructors'
 * initialiser lists, so the order in which the members are declared decides which may use which.
 * Frontiers and divisions by province live in a workspace, the caller's or the situation's own,
 * and the situation holds references into it.
 */
#include "ai/situation.hpp"

#include "rules/economy.hpp"

#include <algorithm>
#include <limits>
#include <span>

namespace sim::ai {
namespace {

// The groups hold pointers to the world's own divisions, so they must not outlive that list or a
// change that moves its elements.
Groups<CountryId, const military::Division*> divisions_by_owner(const world::WorldState& world) {
    const auto list = [&](auto add) {
        for (const military::Division& division : world.divisions) {
            add(division.owner, &division);
        }
    };
    return {world.countries.size(), list};
}

// Hands back the object it was given, so that an initialiser list can update it and bind a
// reference to it in one step.
const Frontiers& brought_up_to_date(Frontiers& frontiers, const geo::Geography& geo,
                                    const world::WorldState& world, const WarTable& wars) {
    frontiers.update(geo, world, wars);
    return frontiers;
}

const DivisionsByProvince& rebuilt(DivisionsByProvince& index, const world::WorldState& world) {
    index.rebuild(world);
    return index;
}

} // namespace

ArmySizes::ArmySizes(const world::WorldState& world) : counts_(world.armies.size()) {
    // The armies ascend by serial, so each has one place. Serials are handed out one by one and
    // the highest is rarely far above the number of armies: then a table from serial to place
    // finds it at once. A save may claim serials far higher, and then each is searched for.
    constexpr u32 NONE = std::numeric_limits<u32>::max();
    const std::span<const command::Army> armies = world.armies;
    std::vector<u32> places;
    // With 10 armies the table serves while the highest serial is at most 104, and then has 105
    // places. An empty `places` is what later selects the search.
    if (!armies.empty() && armies.back().id.value <= 4 * armies.size() + 64) {
        places.assign(std::size_t{armies.back().id.value} + 1, NONE);
        for (std::size_t place = 0; place < armies.size(); ++place) {
            places[armies[place].id.value] = static_cast<u32>(place);
        }
    }
    const auto place_of = [&](ArmyId army) -> u32 {
        if (!places.empty()) {
            // A division may name a serial past the table's end or in a gap; both give `NONE`, and
            // it is not counted.
            return army.value < places.size() ? places[army.value] : NONE;
        }
        const auto found = std::ranges::lower_bound(armies, army, {}, &command::Army::id);
        return found != armies.end() && found->id == army ? static_cast<u32>(found - armies.begin())
                                                          : NONE;
    };
    for (const military::Division& division : world.divisions) {
        if (division.army) {
            if (const u32 place = place_of(*division.army); place != NONE) {
                ++counts_[place];
            }
        }
    }
}

// `wars` is declared ahead of `frontiers`, so it is complete when the update reads it.
Situation::Situation(const geo::Geography& map, const content::Content& data,
                     const world::WorldState& state, Workspace& kept,
                     const Groups<CountryId, StateId>& held)
    : geo(map), content(data), world(state), wars(world),
      frontiers(brought_up_to_date(kept.frontiers, geo, world, wars)),
      fighting(fighting_divisions(world)), divisions_in(rebuilt(kept.divisions_in, world)),
      divisions_of(divisions_by_owner(world)), held_states(held) {}

// The two optionals are declared before all other members, so they are filled before the
// references bind to their contents.
Situation::Situation(const geo::Geography& map, const content::Content& data,
                     const world::WorldState& state)
    : own_workspace_(std::in_place), own_held_states_(economy::held_states_by_country(map, state)),
      geo(map), content(data), world(state), wars(world),
      frontiers(brought_up_to_date(own_workspace_->frontiers, geo, world, wars)),
      fighting(fighting_divisions(world)),
      divisions_in(rebuilt(own_workspace_->divisions_in, world)),
      divisions_of(divisions_by_owner(world)), held_states(*own_held_states_) {}

} // namespace sim::ai
