#pragma once

#include "ai/frontier.hpp"
#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"
#include "support/groups.hpp"

namespace sim::ai {

/// The world at the start of the day, indexed once for all the countries that plan against it.
struct Situation {
    Situation(const geo::Geography& map, const content::Content& data,
              const world::WorldState& state);

    /// Neither marching nor in battle.
    bool is_idle(const military::Division& division) const {
        return !division.movement && !fighting.contains(division);
    }

    const geo::Geography& geo;
    const content::Content& content;
    const world::WorldState& world;
    WarTable wars;
    Frontiers frontiers;
    DivisionSet fighting;
    DivisionsByProvince divisions_in;
    Groups<CountryId, const military::Division*> divisions_of; ///< ascending, trained or not
    Groups<CountryId, StateId> held_states;
};

} // namespace sim::ai
