#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "support/rng.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sim::scenario {

using Capitals = IdList<CountryId, StateId>;
using StateOwners = IdList<StateId, std::optional<CountryId>>;

/// About as many as the map's parameters ask for, shared among the landmasses by their size,
/// the largest first, and spread out on each.
Capitals choose_capitals(const geo::Geography& geo, rng::Rng& rng);

/// The countries spread from their capitals over land; a state that none reaches goes to the
/// nearest capital. Only a world without capitals has states without an owner.
StateOwners divide_states(const geo::Geography& geo, const content::Content& content,
                          const Capitals& capitals, rng::Rng& rng);

/// Three capital letters that are not yet in `used`, and are added to it: the first three of
/// `name`, or else its initial and two drawn ones. Stops the call if that initial has no tag left.
std::string make_tag(std::string_view name, std::set<std::string>& used, rng::Rng& rng);

/// Hues step by the golden ratio, which keeps any number of them far apart.
world::Color country_color(u32 index, rng::Rng& rng);

/// A named country for each capital, with empty stores and no forces.
IdList<CountryId, world::Country> found_countries(const geo::Geography& geo,
                                                  const content::Content& content,
                                                  const Capitals& capitals, rng::Rng& rng);

} // namespace sim::scenario
