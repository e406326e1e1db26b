#include "rules/supply_network.hpp"

#include "rules/economy.hpp"
#include "rules/routes.hpp"

#include <algorithm>
#include <limits>

namespace sim::logistics {
namespace {

/// Hubs that are known to share a network, merged as the search finds them joined (union-find).
class HubGroups {
public:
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
    std::vector<u32> parents_;
};

/// The networks of all countries on one map: a province has one controller, so they never meet.
///
/// A country's search starts from all the hubs it holds, and learns on the way which of them lie
/// in its root's network, instead of walking that network first. The cheapest route to a province
/// comes from a hub of its own network whatever other hubs there are. Each province keeps the hub
/// its best route starts from, which is its best neighbour's. The last time the search looks along
/// a step, both ends have their final hub and the step is not cheaper, so joining the two hubs
/// whenever a step is not cheaper joins every two routes that touch. The routes from one hub hang
/// together and a network is in one piece, so in the end each network's hubs are one group, and no
/// group spans two networks.
class SupplyNetwork {
public:
    SupplyNetwork(const geo::Geography& geo, const content::Content& content,
                  const world::WorldState& world)
        : geo_(geo), nodes_(geo.provinces.size()) {
        queue_.reserve(2 * nodes_.size());
        for (const geo::ProvinceGeo& province : geo.provinces) {
            const std::optional<CountryId>& controller = world.provinces[province.id].controller;
            if (controller && province.is_land()) {
                nodes_[province.id].controller = controller->value;
                nodes_[province.id].going = military::going_into(content, world, province);
            }
        }
    }

    bool is_land_of(ProvinceId province, CountryId country) const {
        return nodes_[province].controller == country.value;
    }

    /// Makes a hub a source of supply, for as long as it is not known to lie outside the network
    /// of its country's root.
    void open_hub(ProvinceId hub) {
        Node& node = nodes_[hub];
        if (!std::exchange(node.queued, true)) {
            node.cost = 0;
            node.hub = hubs_.add();
            queue_.push_back(hub);
        }
    }

    /// Finds the cheapest routes from the open hubs. A plain queue stands in for a heap: a province
    /// that gets a cheaper offer later is simply visited again, and the costs end up the same.
    /// Hubs lie a few steps apart, so that is rare.
    void spread() {
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            const ProvinceId province = queue_[next];
            Node& node = nodes_[province];
            node.queued = false;
            for (const geo::Step& step : geo_.steps[province]) {
                Node& neighbor = nodes_[step.to];
                if (neighbor.controller != node.controller) {
                    continue;
                }
                const u64 cost = node.cost + neighbor.going.cost(step.distance);
                if (cost < neighbor.cost) {
                    neighbor.cost = cost;
                    neighbor.hub = node.hub;
                    if (!std::exchange(neighbor.queued, true)) {
                        queue_.push_back(step.to);
                    }
                } else if (neighbor.hub != node.hub) {
                    hubs_.join(neighbor.hub, node.hub);
                }
            }
        }
        queue_.clear();
    }

    /// The group of the hubs that serve `root`, if any hub shares its network.
    std::optional<u32> network_of(ProvinceId root) {
        const u32 hub = nodes_[root].hub;
        return hub == NO_HUB ? std::nullopt : std::optional(hubs_.group_of(hub));
    }

    /// The country that controls a land province.
    std::optional<CountryId> controller(ProvinceId province) const {
        const u32 controller = nodes_[province].controller;
        return controller == NOBODY ? std::nullopt : std::optional(CountryId::from(controller));
    }

    /// The supply level of a province whose controller's root is served by `network`.
    u16 level(const content::Rules& rules, ProvinceId province, u32 network) {
        const Node& node = nodes_[province];
        return node.hub == NO_HUB || hubs_.group_of(node.hub) != network
                   ? u16{0}
                   : static_cast<u16>(attenuation(rules, node.cost));
    }

private:
    static constexpr u32 NOBODY = std::numeric_limits<u32>::max();
    static constexpr u32 NO_HUB = std::numeric_limits<u32>::max();
    static constexpr u64 UNREACHED = std::numeric_limits<u64>::max();

    struct Node {
        u64 cost = UNREACHED;
        military::Going going;
        u32 controller = NOBODY; ///< also for the sea
        u32 hub = NO_HUB;        ///< where the best route so far starts
        bool queued = false;
    };

    const geo::Geography& geo_;
    IdList<ProvinceId, Node> nodes_;
    std::vector<ProvinceId> queue_;
    HubGroups hubs_;
};

/// The seat of the held state with the best infrastructure; the lowest province among equals.
std::optional<ProvinceId> best_hub(const geo::Geography& geo, const world::WorldState& world,
                                   std::span<const StateId> held) {
    const auto best = std::ranges::min_element(held, {}, [&](StateId state) {
        return std::pair(-world.states[state].infrastructure, geo.states[state].seat);
    });
    return best == held.end() ? std::nullopt : std::optional(geo.states[*best].seat);
}

} // namespace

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
    const auto held_by = economy::held_states_by_country(geo, world);
    SupplyNetwork network(geo, content, world);
    IdList<CountryId, std::optional<u32>> served(world.countries.size());
    for (const world::Country& country : world.countries) {
        const std::span<const StateId> held = held_by[country.id];
        const std::optional<ProvinceId> root = network.is_land_of(country.capital, country.id)
                                                   ? country.capital
                                                   : best_hub(geo, world, held);
        if (!country.alive || !root) {
            continue;
        }
        for (const StateId state : held) {
            network.open_hub(geo.states[state].seat);
        }
        network.spread();
        served[country.id] = network.network_of(*root);
    }

    IdList<ProvinceId, u16> levels(geo.provinces.size());
    for (const ProvinceId province : levels.ids()) {
        // A controller outside the list of countries has no root, like a dead country.
        const std::optional<CountryId> controller = network.controller(province);
        if (controller && served.contains(*controller) && served[*controller]) {
            levels[province] = network.level(content.rules, province, *served[*controller]);
        }
    }
    return levels;
}

} // namespace sim::logistics
