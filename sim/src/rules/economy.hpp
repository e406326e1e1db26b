#pragma once

// What states yield and countries can afford. The economy's day is in economy_daily.hpp.

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/verdict.hpp"
#include "support/groups.hpp"

#include <span>
#include <vector>

namespace sim::economy {

/// The states whose seat the country both owns and controls, ascending.
std::vector<StateId> held_states(const geo::Geography& geo, const world::WorldState& world,
                                 CountryId country);

/// `held_states` of every country, from one pass.
Groups<CountryId, StateId> held_states_by_country(const geo::Geography& geo,
                                                  const world::WorldState& world);

/// The states whose seat the country owns, whoever controls it, ascending.
std::vector<StateId> owned_states(const geo::Geography& geo, const world::WorldState& world,
                                  CountryId country);

/// The daily extraction: half of the deposits without infrastructure, all of them at level 5.
content::ResourceAmounts state_income(const StateData& state);

/// The sum of `state_income` over `states`.
content::ResourceAmounts total_income(const content::Content& content,
                                      const world::WorldState& world,
                                      std::span<const StateId> states);

/// `total_income`, written over `income` in the memory that it has.
void total_income_into(content::ResourceAmounts& income, const content::Content& content,
                       const world::WorldState& world, std::span<const StateId> states);

struct Industry {
    u32 civilian = 0;
    u32 military = 0;
    u32 consumer_goods = 0; ///< civilian factories that are not free to build

    u32 free_civilian() const { return saturating_sub(civilian, consumer_goods); }
};

Industry industry(const content::Content& content, const world::WorldState& world,
                  std::span<const StateId> states);

/// What the production lines need for one day at full supply.
content::ResourceAmounts line_demand(const content::Content& content, const Economy& economy);

/// `line_demand`, written over `demand` in the memory that it has. It may be the economy's own.
void line_demand_into(content::ResourceAmounts& demand, const content::Content& content,
                      const Economy& economy);

/// How many factories, built or queued, a state has room for.
u32 factory_slots(const geo::StateGeo& shape, const StateData& state);

/// Whether the country may add this project to its queue.
Verdict check_construction(const geo::Geography& geo, const content::Content& content,
                           const world::WorldState& world, CountryId country, StateId state,
                           content::ConstructionId kind);

} // namespace sim::economy
