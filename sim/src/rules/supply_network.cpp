#include "rules/supply_network.hpp"

#include <algorithm>
#include <limits>
#include <span>
#include <type_traits>

namespace sim::logistics {
namespace {

constexpr u32 NOBODY = std::numeric_limits<u32>::max(); ///< controls the sea, holds no state
constexpr u64 UNREACHED = std::numeric_limits<u64>::max();
constexpr u32 NO_GROUP = std::numeric_limits<u32>::max();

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

/// Hubs that are known to share a network, merged as the search finds them joined (union-find).
class HubGroups {
public:
    explicit HubGroups(std::vector<u32>& parents) : parents_(parents) { parents_.clear(); }

    u32 add() {
        parents_.push_back(static_cast<u32>(parents_.size()));
        return parents_.back();
    }

    u32 group_of(u32 hub) {
        while (parents_[hub] != hub) {
            hub = parents_[hub] = parents_[parents_[hub]];
        }
        return hub;
    }

    void join(u32 a, u32 b) { parents_[group_of(a)] = group_of(b); }

private:
    std::vector<u32>& parents_;
};

/// The networks of the countries being searched, over the memo's lists of provinces.
///
/// A country's search starts from all the hubs it holds, and learns on the way which of them lie
/// in its root's network, instead of walking that network first. The cheapest route to a province
/// comes from a hub of its own network whatever other hubs there are. Each province keeps the hub
/// its best route starts from, which is its best neighbour's. The last time the search looks along
/// a step, both ends have their final hub and the step is not cheaper, so joining the two hubs
/// whenever a step is not cheaper joins every two routes that touch. The routes from one hub hang
/// together and a network is in one piece, so in the end each network's hubs are one group, and no
/// group spans two networks. A step into a province of another controller is never taken, so one
/// search serves the countries one after another, and the cheapest route to a province does not
/// depend on the order in which it is found. A province reached from a hub outside its country's
/// network gets nothing, and its route is forgotten at the end.
///
/// The nodes are read without a check: there is one for every province of the map, a root or a
/// hub is checked when it comes in, and a step always leads to a province of the map. Every
/// province searched starts unreached, so the hub a province keeps is read only once the search
/// has set it.
class SupplyMemo::Search {
public:
    Search(const geo::Geography& geo, SupplyMemo& memo)
        : steps_(geo.steps), nodes_(memo.nodes_), queue_(memo.queue_), reached_(memo.reached_),
          groups_(memo.parents_) {
        reached_.clear();
    }

    /// Makes a hub a source of supply.
    void open_hub(ProvinceId hub) {
        const u32 index = checked(hub);
        Node& node = nodes_[index];
        if (node.cost != 0) {
            if (node.cost == UNREACHED) {
                reached_.push_back(index);
            }
            node.cost = 0;
            node.hub = groups_.add();
            node.queued = Mark::Set;
            queue_.push_back(index);
        }
    }

    /// Finds the cheapest routes from the open hubs. A plain queue stands in for a heap: a province
    /// that gets a cheaper offer later is simply visited again, and the costs end up the same.
    /// Hubs lie a few steps apart, so that is rare.
    void spread() {
        Node* const nodes = nodes_.data();
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            const u32 index = queue_[next];
            Node& node = nodes[index];
            node.queued = Mark::Clear;
            const u32 country = node.controller;
            const u64 cost_here = node.cost;
            const u32 hub = node.hub;
            for (const geo::Step& step : steps_[ProvinceId{index}]) {
                Node& neighbor = nodes[step.to.value];
                if (neighbor.controller != country) {
                    continue;
                }
                const u64 cost = cost_here + neighbor.going.cost(step.distance);
                if (cost < neighbor.cost) {
                    if (neighbor.cost == UNREACHED) {
                        reached_.push_back(step.to.value);
                    }
                    neighbor.cost = cost;
                    neighbor.hub = hub;
                    if (neighbor.queued == Mark::Clear) {
                        neighbor.queued = Mark::Set;
                        queue_.push_back(step.to.value);
                    }
                } else if (neighbor.hub != hub) {
                    groups_.join(neighbor.hub, hub);
                }
            }
        }
        queue_.clear();
    }

    /// The group of the hubs that serve `root`, if any hub shares its network.
    std::optional<u32> network_of(ProvinceId root) {
        const Node& node = nodes_[checked(root)];
        return node.cost == UNREACHED ? std::nullopt : std::optional(groups_.group_of(node.hub));
    }

    /// Keeps the routes into each country's network, listed in `regions`, and forgets the others.
    /// `networks` has the group of each country's network, or `NO_GROUP`.
    void keep_networks(std::span<const u32> networks, std::vector<std::vector<u32>>& regions) {
        // First forget and count, so that each list grows at most once.
        std::vector<u32> kept(regions.size());
        for (const u32 index : reached_) {
            Node& node = nodes_[index];
            if (networks[node.controller] == groups_.group_of(node.hub)) {
                ++kept[node.controller];
            } else {
                node.cost = UNREACHED;
            }
        }
        for (std::size_t country = 0; country < regions.size(); ++country) {
            regions[country].reserve(regions[country].size() + kept[country]);
        }
        for (const u32 index : reached_) {
            if (nodes_[index].cost != UNREACHED) {
                regions[nodes_[index].controller].push_back(index);
            }
        }
    }

private:
    u32 checked(ProvinceId province) const {
        return static_cast<u32>(Subscript<ProvinceId>(province).within(nodes_.size()));
    }

    const geo::Steps& steps_;
    std::vector<Node>& nodes_;
    std::vector<u32>& queue_;
    std::vector<u32>& reached_; ///< every province reached, once
    HubGroups groups_;
};

SupplyMemo& SupplyMemo::operator=(const SupplyMemo& other) {
    if (this != &other) {
        *this = SupplyMemo();
    }
    return *this;
}

bool SupplyMemo::take_inputs(const geo::Geography& geo, const content::Content& content,
                             const world::WorldState& world,
                             const Groups<CountryId, StateId>* held) {
    const std::size_t provinces = geo.provinces.size();
    const bool empty = levels_.size() != provinces || nodes_.size() != provinces ||
                       holder_.size() != geo.states.size() ||
                       capital_.size() != world.countries.size();
    if (empty) {
        nodes_.assign(provinces, {.cost = UNREACHED, .controller = NOBODY});
        place_.assign(provinces, place_of(NOBODY, {}));
        holder_.assign(geo.states.size(), NOBODY);
        seat_.assign(geo.states.size(), {});
        held_.reset();
        infrastructure_.clear();
        movement_.clear();
        capital_.assign(world.countries.size(), {});
        alive_.assign(world.countries.size(), false);
        levels_ = IdList<ProvinceId, u16>(provinces);
        regions_.assign(world.countries.size(), {});
        // Every province is searched now, and the lists keep their room for the days after.
        queue_.reserve(provinces);
        reached_.reserve(provinces);
        stale_.reserve(provinces);
    }
    changed_.assign(world.countries.size(), empty ? Mark::Set : Mark::Clear);
    stale_.clear();
    take_costs(content, world);
    take_countries(world);
    take_states(geo, world, held);
    take_provinces(geo, content, world, empty);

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
        static_cast<void>(Subscript<ProvinceId>(country.capital).within(nodes_.size()));
        const std::size_t index = Subscript<CountryId>(country.id).within(capital_.size());
        if (country.capital != capital_[index] || country.alive != alive_[index]) {
            touch(country.id.value);
            capital_[index] = country.capital;
            alive_[index] = country.alive;
        }
    }
}

void SupplyMemo::take_states(const geo::Geography& geo, const world::WorldState& world,
                             const Groups<CountryId, StateId>* held) {
    if (held && same_holders(geo, world, *held)) {
        // Only the infrastructure of a held state may have changed, and with it its holder's root.
        if (new_costs_) {
            for (const geo::StateGeo& state : geo.states) {
                const u32 holder = holder_[state.id.value];
                if (holder != NOBODY && is_new(new_infrastructure_, state.id.value)) {
                    touch(holder);
                }
            }
        }
        return;
    }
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
    if (held) {
        held_ = *held;
    } else {
        held_.reset();
    }
}

bool SupplyMemo::same_holders(const geo::Geography& geo, const world::WorldState& world,
                              const Groups<CountryId, StateId>& held) const {
    // The states that each country holds are the same, and so is therefore the holder of each
    // state. The world lists every state of the map, as the loop of `take_states` would check,
    // and with the same seats too that loop would change no holder and no seat.
    if (!held_ || *held_ != held || world.states.size() != holder_.size()) {
        return false;
    }
    return std::ranges::all_of(geo.states, [&](const geo::StateGeo& state) {
        return seat_[Subscript<StateId>(state.id).within(seat_.size())] == state.seat;
    });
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
                                const world::WorldState& world, bool every) {
    const auto take = [&](const geo::ProvinceGeo& province) {
        const std::size_t index = Subscript<ProvinceId>(province.id).within(nodes_.size());
        const std::optional<CountryId>& controller = world.provinces[province.id].controller;
        const u32 now = controller && province.is_land() ? controller->value : NOBODY;
        place_[index] = place_of(now, province);
        const military::Going going =
            now == NOBODY ? military::Going{} : military::going_into(content, world, province);
        Node& node = nodes_[index];
        if (now != node.controller || !same(going, node.going)) {
            touch(node.controller);
            touch(now);
            node.controller = now;
            node.going = going;
        }
    };
    if (every) {
        std::ranges::for_each(geo.provinces, take);
        return;
    }
    // A province that kept its place was found when it took it, so `going_into` would have
    // stopped then.
    for (const u32 candidate : find_candidates(geo, world)) {
        take(geo.provinces[ProvinceId{candidate}]);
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
                nodes_[province].cost = UNREACHED;
            }
            stale_.insert(stale_.end(), regions_[country].begin(), regions_[country].end());
            regions_[country].clear();
        }
    }
    return any;
}

bool SupplyMemo::changed_holder(std::size_t state) const {
    return holder_[state] != NOBODY && !kept(holder_[state]);
}

IdList<CountryId, std::optional<ProvinceId>>
SupplyMemo::changed_roots(const world::WorldState& world) const {
    IdList<CountryId, BestHub> best(world.countries.size());
    for (std::size_t state = 0; state < holder_.size(); ++state) {
        if (changed_holder(state)) {
            best[CountryId::from(holder_[state])].offer(seat_[state], infrastructure_[state]);
        }
    }
    IdList<CountryId, std::optional<ProvinceId>> roots(world.countries.size());
    for (const world::Country& country : world.countries) {
        if (!kept(country.id.value) && country.alive) {
            roots[country.id] = nodes_[country.capital.value].controller == country.id.value
                                    ? country.capital
                                    : best[country.id].seat;
        }
    }
    return roots;
}

void SupplyMemo::search_changed(const geo::Geography& geo, const world::WorldState& world) {
    // Only the countries that live and have a root are searched; the others get nothing.
    const IdList<CountryId, std::optional<ProvinceId>> roots = changed_roots(world);
    // One country after another: a country's land lies together, and so do the nodes that its
    // search goes through.
    const Groups<CountryId, ProvinceId> hubs(world.countries.size(), [&](auto add) {
        for (std::size_t state = 0; state < holder_.size(); ++state) {
            if (changed_holder(state)) {
                add(CountryId::from(holder_[state]), seat_[state]);
            }
        }
    });
    Search search(geo, *this);
    for (const CountryId country : roots.ids()) {
        if (roots[country]) {
            std::ranges::for_each(hubs[country], [&](ProvinceId hub) { search.open_hub(hub); });
            search.spread();
        }
    }

    networks_.assign(world.countries.size(), NO_GROUP);
    for (const CountryId country : roots.ids()) {
        if (roots[country]) {
            networks_[country.value] = search.network_of(*roots[country]).value_or(NO_GROUP);
        }
    }
    search.keep_networks(networks_, regions_);
    for (const CountryId country : roots.ids()) {
        if (roots[country]) {
            const std::vector<u32>& region = regions_[country.value];
            stale_.insert(stale_.end(), region.begin(), region.end());
        }
    }
}

const IdList<ProvinceId, u16>& SupplyMemo::levels(const geo::Geography& geo,
                                                  const content::Content& content,
                                                  const world::WorldState& world) {
    return find_levels(geo, content, world, nullptr);
}

const IdList<ProvinceId, u16>& SupplyMemo::levels(const geo::Geography& geo,
                                                  const content::Content& content,
                                                  const world::WorldState& world,
                                                  const Groups<CountryId, StateId>& held) {
    return find_levels(geo, content, world, &held);
}

const IdList<ProvinceId, u16>& SupplyMemo::find_levels(const geo::Geography& geo,
                                                       const content::Content& content,
                                                       const world::WorldState& world,
                                                       const Groups<CountryId, StateId>* held) {
    const bool new_rules = take_inputs(geo, content, world, held);
    if (forget_changed()) {
        search_changed(geo, world);
    }

    const auto level = [&](u32 province) {
        const u64 cost = nodes_[province].cost;
        levels_[ProvinceId{province}] =
            cost == UNREACHED ? u16{0} : static_cast<u16>(attenuation(content.rules, cost));
    };
    if (new_rules) {
        for (u32 province = 0; province < nodes_.size(); ++province) {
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
