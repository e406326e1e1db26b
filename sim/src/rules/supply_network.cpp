#include "rules/supply_network.hpp"

#include "rules/economy.hpp"
#include "rules/routes.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace sim::logistics {
namespace {

/// The networks of all countries on one map. A province has one controller and supply moves only
/// over land of the province's own controller, so no two networks meet: each sweep below serves
/// every country at once and gives each what a sweep of its own would.
class SupplyNetwork {
public:
    SupplyNetwork(const geo::Geography& geo, const content::Content& content,
                  const world::WorldState& world)
        : steps_(geo.steps), nodes_(geo.provinces.size()) {
        queue_.reserve(nodes_.size());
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

    void add_root(ProvinceId root) {
        if (!std::exchange(nodes_[root].connected, true)) {
            queue_.push_back(root);
        }
    }

    /// Connects the land that each root's controller can reach from it.
    void connect() {
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            const u32 controller = nodes_[queue_[next]].controller;
            for (const geo::Step& step : steps_[queue_[next]]) {
                Node& neighbor = nodes_[step.to];
                if (neighbor.controller == controller && !neighbor.connected) {
                    neighbor.connected = true;
                    queue_.push_back(step.to);
                }
            }
        }
        queue_.clear();
    }

    /// Makes a hub a source of supply, if it is connected.
    void open_hub(ProvinceId hub) {
        Node& node = nodes_[hub];
        if (node.connected && !std::exchange(node.queued, true)) {
            node.cost = 0;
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
            for (const geo::Step& step : steps_[province]) {
                Node& neighbor = nodes_[step.to];
                if (neighbor.controller != node.controller) {
                    continue;
                }
                const u64 cost = node.cost + neighbor.going.cost(step.distance);
                if (cost < neighbor.cost) {
                    neighbor.cost = cost;
                    if (!std::exchange(neighbor.queued, true)) {
                        queue_.push_back(step.to);
                    }
                }
            }
        }
        queue_.clear();
    }

    u16 level(const content::Rules& rules, ProvinceId province) const {
        const u64 cost = nodes_[province].cost;
        return cost == UNREACHED ? u16{0} : static_cast<u16>(attenuation(rules, cost));
    }

private:
    static constexpr u32 NOBODY = std::numeric_limits<u32>::max();
    static constexpr u64 UNREACHED = std::numeric_limits<u64>::max();

    struct Node {
        u64 cost = UNREACHED;
        military::Going going;
        u32 controller = NOBODY; ///< also for the sea
        bool connected = false;
        bool queued = false;
    };

    const Groups<ProvinceId, geo::Step>& steps_;
    IdList<ProvinceId, Node> nodes_;
    std::vector<ProvinceId> queue_;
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
    IdList<CountryId, bool> supplied(world.countries.size());
    for (const world::Country& country : world.countries) {
        const std::optional<ProvinceId> root = network.is_land_of(country.capital, country.id)
                                                   ? country.capital
                                                   : best_hub(geo, world, held_by[country.id]);
        if (country.alive && root) {
            network.add_root(*root);
            supplied[country.id] = true;
        }
    }
    network.connect();
    for (const world::Country& country : world.countries) {
        if (supplied[country.id]) {
            for (const StateId state : held_by[country.id]) {
                network.open_hub(geo.states[state].seat);
            }
        }
    }
    network.spread();

    IdList<ProvinceId, u16> levels(geo.provinces.size());
    for (const ProvinceId province : levels.ids()) {
        levels[province] = network.level(content.rules, province);
    }
    return levels;
}

} // namespace sim::logistics
