#include "rules/supply_network.hpp"

#include <algorithm>
#include <limits>
#include <span>
#include <type_traits>

namespace sim::logistics {
namespace {

constexpr u32 NOBODY = std::numeric_limits<u32>::max(); ///< controls the sea, holds no state
constexpr u64 UNREACHED = std::numeric_limits<u64>::max();

bool same(const military::Going& a, const military::Going& b) {
    return a.terrain_tenths == b.terrain_tenths && a.road_tenths == b.road_tenths;
}

/// The country that holds a state: the owner of its seat while it also controls that.
u32 holder_of(const world::WorldState& world, const geo::StateGeo& state) {
    const world::ProvinceState& seat = world.provinces[state.seat];
    if (seat.owner && seat.is_held_by(*seat.owner)) {
        // The owner of a held seat is a country of the list; a world where it is not stops here.
        static_cast<void>(world.countries[*seat.owner]);
        return seat.owner->value;
    }
    return NOBODY;
}

/// Whether an entry of a list changed. One beyond the list counts as changed, so that the plain
/// lookup that follows stops on it.
bool is_new(std::span<const SupplyMemo::Mark> news, std::size_t index) {
    return index >= news.size() || news[index] == SupplyMemo::Mark::Set;
}

/// A province's controller (`NOBODY` or a country's value), terrain and state in one number,
/// which is the same for two places only if all three are: the controller takes 17 bits above the
/// terrain's 8 and the state's 33.
u64 place_of(u32 controller, const geo::ProvinceGeo& province) {
    const u64 who = controller == NOBODY ? u64{1} << 16 : u64{controller};
    const u64 state = province.state ? u64{1} << 32 | province.state->value : 0;
    return who << 41 | u64{index_of(province.terrain)} << 33 | state;
}

/// The seat of the held state with the best infrastructure; the lowest province among equals.
struct BestHub {
    std::optional<ProvinceId> seat;
    u8 infrastructure = 0;

    void offer(ProvinceId candidate, u8 candidate_infrastructure) {
        if (!seat || std::pair(-i32{candidate_infrastructure}, candidate) <
                         std::pair(-i32{infrastructure}, *seat)) {
            seat = candidate;
            infrastructure = candidate_infrastructure;
        }
    }
};

} // namespace

/// The networks of the countries being searched, over the memo's lists of provinces.
///
/// A country's network is its root's region: the land it controls that hangs together with the
/// root, step by step. Supply flows from the hubs in that region along the cheapest route, and
/// only to that region, so the search first marks the region, then opens the hubs inside it and
/// spreads from them. A hub outside the region could serve only land outside it, which gets
/// nothing, so leaving it closed changes no level. A region without a hub is never reached and
/// gets nothing either. Regions of different countries share no province and no step, so they are
/// searched at once, and the cheapest route to a province does not depend on the order in which
/// the search finds it.
///
/// The lists are read through plain pointers, without a check: each has an entry for every
/// province of the map, a root or a hub is checked when it comes in, and a step always leads to a
/// province of the map.
class SupplyMemo::Search {
public:
    Search(const geo::Geography& geo, SupplyMemo& memo)
        : steps_(geo.steps), size_(memo.controller_.size()), controllers_(memo.controller_.data()),
          going_(memo.going_.data()), costs_(memo.cost_.data()), in_region_(memo.in_region_.data()),
          queued_(memo.queued_.data()), queue_(memo.queue_) {}

    /// Marks the region of the country that controls `root`, a land province, and lists it in
    /// `region`.
    void mark_region(ProvinceId root, std::vector<u32>& region) {
        const u32 first = checked(root);
        if (in_region_[first] == Mark::Set) {
            return;
        }
        const u32* const controllers = controllers_;
        Mark* const in_region = in_region_;
        const u32 country = controllers[first];
        in_region[first] = Mark::Set;
        region.push_back(first);
        for (std::size_t next = 0; next < region.size(); ++next) {
            for (const geo::Step& step : steps_[ProvinceId{region[next]}]) {
                const u32 to = step.to.value;
                if (controllers[to] == country && in_region[to] == Mark::Clear) {
                    in_region[to] = Mark::Set;
                    region.push_back(to);
                }
            }
        }
    }

    /// Makes a hub a source of supply if it lies in a marked region.
    void open_hub(ProvinceId hub) {
        const u32 node = checked(hub);
        if (in_region_[node] == Mark::Set && costs_[node] != 0) {
            costs_[node] = 0;
            queued_[node] = Mark::Set;
            queue_.push_back(node);
        }
    }

    /// Finds the cheapest routes from the open hubs. A plain queue stands in for a heap: a province
    /// that gets a cheaper offer later is simply visited again, and the costs end up the same.
    /// Hubs lie a few steps apart, so that is rare.
    void spread() {
        const u32* const controllers = controllers_;
        const military::Going* const going = going_;
        u64* const costs = costs_;
        Mark* const queued = queued_;
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            const u32 node = queue_[next];
            queued[node] = Mark::Clear;
            const u32 country = controllers[node];
            const u64 cost_here = costs[node];
            for (const geo::Step& step : steps_[ProvinceId{node}]) {
                const u32 to = step.to.value;
                if (controllers[to] != country) {
                    continue;
                }
                const u64 cost = cost_here + going[to].cost(step.distance);
                if (cost < costs[to]) {
                    costs[to] = cost;
                    if (queued[to] == Mark::Clear) {
                        queued[to] = Mark::Set;
                        queue_.push_back(to);
                    }
                }
            }
        }
        queue_.clear();
    }

private:
    u32 checked(ProvinceId province) const {
        return static_cast<u32>(Subscript<ProvinceId>(province).within(size_));
    }

    const Groups<ProvinceId, geo::Step>& steps_;
    std::size_t size_;
    const u32* controllers_;
    const military::Going* going_;
    u64* costs_;
    Mark* in_region_;
    Mark* queued_;
    std::vector<u32>& queue_;
};

SupplyMemo& SupplyMemo::operator=(const SupplyMemo& other) {
    if (this != &other) {
        *this = SupplyMemo();
    }
    return *this;
}

bool SupplyMemo::take_inputs(const geo::Geography& geo, const content::Content& content,
                             const world::WorldState& world) {
    const std::size_t provinces = geo.provinces.size();
    const bool empty = levels_.size() != provinces || controller_.size() != provinces ||
                       holder_.size() != geo.states.size() ||
                       capital_.size() != world.countries.size();
    if (empty) {
        controller_.assign(provinces, NOBODY);
        going_.assign(provinces, {});
        place_.assign(provinces, place_of(NOBODY, {}));
        holder_.assign(geo.states.size(), NOBODY);
        seat_.assign(geo.states.size(), {});
        infrastructure_.clear();
        movement_.clear();
        capital_.assign(world.countries.size(), {});
        alive_.assign(world.countries.size(), false);
        cost_.assign(provinces, UNREACHED);
        in_region_.assign(provinces, Mark::Clear);
        queued_.assign(provinces, Mark::Clear);
        levels_ = IdList<ProvinceId, u16>(provinces);
        regions_.assign(world.countries.size(), {});
    }
    changed_.assign(world.countries.size(), empty ? Mark::Set : Mark::Clear);
    stale_.clear();
    take_costs(content, world);
    take_countries(world);
    take_states(geo, world);
    take_provinces(geo, content, world);

    const content::Rules& rules = content.rules;
    const bool new_rules =
        empty || rules.supply_range != supply_range_ || rules.supply_falloff != supply_falloff_;
    supply_range_ = rules.supply_range;
    supply_falloff_ = rules.supply_falloff;
    return new_rules;
}

void SupplyMemo::take_countries(const world::WorldState& world) {
    for (const world::Country& country : world.countries) {
        // A capital off the map stops the search, changed or not.
        static_cast<void>(Subscript<ProvinceId>(country.capital).within(controller_.size()));
        const std::size_t index = Subscript<CountryId>(country.id).within(capital_.size());
        if (country.capital != capital_[index] || country.alive != alive_[index]) {
            touch(country.id.value);
            capital_[index] = country.capital;
            alive_[index] = country.alive;
        }
    }
}

void SupplyMemo::take_states(const geo::Geography& geo, const world::WorldState& world) {
    for (const geo::StateGeo& state : geo.states) {
        const u32 holder = holder_of(world, state);
        const std::size_t index = Subscript<StateId>(state.id).within(holder_.size());
        // The infrastructure of a held state may choose its holder's root.
        bool new_hub = false;
        if (holder != NOBODY) {
            static_cast<void>(world.states[state.id]); // one that the world does not list stops
            new_hub = is_new(new_infrastructure_, index);
        }
        if (holder != holder_[index] || state.seat != seat_[index] || new_hub) {
            touch(holder_[index]);
            touch(holder);
            holder_[index] = holder;
            seat_[index] = state.seat;
        }
    }
}

void SupplyMemo::take_costs(const content::Content& content, const world::WorldState& world) {
    // Returns whether anything changed, a list's length too.
    const auto take = [](auto& kept_list, std::vector<Mark>& news, const auto& list, auto value) {
        bool any = kept_list.size() != list.size();
        kept_list.resize(list.size());
        news.assign(list.size(), Mark::Clear);
        std::size_t index = 0;
        for (const auto& entry : list) {
            if (value(entry) != kept_list[index]) {
                kept_list[index] = value(entry);
                news[index] = Mark::Set;
                any = true;
            }
            ++index;
        }
        return any;
    };
    const bool new_infrastructure =
        take(infrastructure_, new_infrastructure_, world.states,
             [](const economy::StateData& state) { return state.infrastructure; });
    const bool new_movement =
        take(movement_, new_movement_, content.terrain,
             [](const content::TerrainDef& terrain) { return terrain.movement; });
    new_costs_ = new_infrastructure || new_movement;
}

std::span<const u32> SupplyMemo::find_candidates(const geo::Geography& geo,
                                                 const world::WorldState& world) {
    const std::span<const world::ProvinceState> in_world(world.provinces.begin(),
                                                         world.provinces.end());
    const std::span<const u64> places(place_);
    const std::span<const Mark> new_movement(new_movement_);
    const std::span<const Mark> new_infrastructure(new_infrastructure_);
    // One check for both lists: a province beyond either stops.
    const std::size_t size = std::min(places.size(), in_world.size());
    candidates_.resize(geo.provinces.size());
    u32* const candidates = candidates_.data();
    std::size_t count = 0;
    const auto find = [&](auto new_costs) {
        u32 position = 0;
        for (const geo::ProvinceGeo& province : geo.provinces) {
            const std::size_t index = Subscript<ProvinceId>(province.id).within(size);
            const std::optional<CountryId>& controller = in_world[index].controller;
            const u32 now = controller && province.is_land() ? controller->value : NOBODY;
            // The cost of marching in changes with the terrain's movement and the state's
            // infrastructure.
            const auto new_cost = [&] {
                return now != NOBODY &&
                       (is_new(new_movement, index_of(province.terrain)) ||
                        (province.state && is_new(new_infrastructure, province.state->value)));
            };
            if (place_of(now, province) != places[index] ||
                (decltype(new_costs)::value && new_cost())) {
                candidates[count++] = position;
            }
            ++position;
        }
    };
    if (new_costs_) {
        find(std::true_type{});
    } else {
        find(std::false_type{});
    }
    return {candidates, count};
}

void SupplyMemo::take_provinces(const geo::Geography& geo, const content::Content& content,
                                const world::WorldState& world) {
    // A province that kept its place was found when it took it, so `going_into` would have
    // stopped then.
    for (const u32 candidate : find_candidates(geo, world)) {
        const geo::ProvinceGeo& province = geo.provinces[ProvinceId{candidate}];
        const std::size_t index = province.id.value;
        const std::optional<CountryId>& controller = world.provinces[province.id].controller;
        const u32 now = controller && province.is_land() ? controller->value : NOBODY;
        place_[index] = place_of(now, province);
        const military::Going going =
            now == NOBODY ? military::Going{} : military::going_into(content, world, province);
        if (now != controller_[index] || !same(going, going_[index])) {
            touch(controller_[index]);
            touch(now);
            controller_[index] = now;
            going_[index] = going;
        }
    }
}

bool SupplyMemo::forget_changed() {
    // The last search reached no province outside the regions, and a province that changed hands
    // changed its countries, so this is all that it found for them.
    bool any = false;
    for (std::size_t country = 0; country < changed_.size(); ++country) {
        if (changed_[country] == Mark::Set) {
            any = true;
            for (const u32 province : regions_[country]) {
                cost_[province] = UNREACHED;
                in_region_[province] = Mark::Clear;
            }
            stale_.insert(stale_.end(), regions_[country].begin(), regions_[country].end());
            regions_[country].clear();
        }
    }
    return any;
}

void SupplyMemo::search_changed(const geo::Geography& geo, const world::WorldState& world) {
    const auto changed_holder = [&](std::size_t state) {
        return holder_[state] != NOBODY && !kept(holder_[state]);
    };
    IdList<CountryId, BestHub> best(world.countries.size());
    for (std::size_t state = 0; state < holder_.size(); ++state) {
        if (changed_holder(state)) {
            best[CountryId::from(holder_[state])].offer(seat_[state], infrastructure_[state]);
        }
    }
    Search search(geo, *this);
    for (const world::Country& country : world.countries) {
        if (kept(country.id.value) || !country.alive) {
            continue;
        }
        const std::optional<ProvinceId> root =
            controller_[country.capital.value] == country.id.value ? country.capital
                                                                   : best[country.id].seat;
        if (root) {
            std::vector<u32>& region = regions_[country.id.value];
            search.mark_region(*root, region);
            stale_.insert(stale_.end(), region.begin(), region.end());
        }
    }
    for (std::size_t state = 0; state < holder_.size(); ++state) {
        if (changed_holder(state)) {
            search.open_hub(seat_[state]);
        }
    }
    search.spread();
}

const IdList<ProvinceId, u16>& SupplyMemo::levels(const geo::Geography& geo,
                                                  const content::Content& content,
                                                  const world::WorldState& world) {
    const bool new_rules = take_inputs(geo, content, world);
    if (forget_changed()) {
        search_changed(geo, world);
    }

    const auto level = [&](u32 province) {
        const u64 cost = cost_[province];
        levels_[ProvinceId{province}] =
            cost == UNREACHED ? u16{0} : static_cast<u16>(attenuation(content.rules, cost));
    };
    if (new_rules) {
        for (u32 province = 0; province < cost_.size(); ++province) {
            level(province);
        }
    } else {
        std::ranges::for_each(stale_, level);
    }
    return levels_;
}

u64 attenuation(const content::Rules& rules, u64 cost) {
    if (cost <= rules.supply_range) {
        return PERMILLE;
    }
    const u64 lost =
        (cost - rules.supply_range) * PERMILLE / std::max<u64>(rules.supply_falloff, 1);
    return saturating_sub<u64>(PERMILLE, lost);
}

IdList<ProvinceId, u16> supply_levels(const geo::Geography& geo, const content::Content& content,
                                      const world::WorldState& world) {
    SupplyMemo memo;
    return memo.levels(geo, content, world);
}

} // namespace sim::logistics
