#include "ai/situation.hpp"

#include "rules/economy.hpp"

namespace sim::ai {
namespace {

Groups<CountryId, const military::Division*> divisions_by_owner(const world::WorldState& world) {
    const auto list = [&](auto add) {
        for (const military::Division& division : world.divisions) {
            add(division.owner, &division);
        }
    };
    return {world.countries.size(), list};
}

} // namespace

Situation::Situation(const geo::Geography& map, const content::Content& data,
                     const world::WorldState& state)
    : geo(map), content(data), world(state), wars(world), frontiers(geo, world, wars),
      fighting(fighting_divisions(world)), divisions_in(world),
      divisions_of(divisions_by_owner(world)),
      held_states(economy::held_states_by_country(geo, world)) {}

} // namespace sim::ai
