#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

namespace sim::scenario {

/// The world on the first day of a new game: a pure function of the map and the content.
world::WorldState initial_state(const geo::Geography& geo, const content::Content& content);

/// A state's economy before chance has its say: infrastructure, but no deposits and no factories.
economy::StateData initial_state_data(const geo::Geography& geo, const content::Content& content,
                                      const IdList<ProvinceId, world::ProvinceState>& provinces,
                                      StateId state, bool is_capital);

} // namespace sim::scenario
