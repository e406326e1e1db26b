#include "rules/path_finder.hpp"

#include "rules/routes.hpp"

#include <algorithm>
#include <functional>

namespace sim::military {
namespace {

/// The straight line over plains with the best roads of the base pack.
u64 estimate(geo::Point from, geo::Point to) {
    return geo::milli_distance(from, to) * 8 / 10;
}

} // namespace

std::optional<Route> PathFinder::find_path(CountryId country, ProvinceId from, ProvinceId to) {
    const WarTable& wars = memory_.wars_.of(world_);
    if (from == to || !can_enter(geo_, world_, wars, country, to)) {
        return std::nullopt;
    }
    const geo::Point goal = geo_.provinces[to].center;
    forget_last_search();
    reach(from, 0, from, goal);

    while (!memory_.candidates_.empty()) {
        const ProvinceId here = take_best_candidate();
        if (here == to) {
            return trace_back(from, to);
        }
        Memory::Node& node = memory_.nodes_[here];
        if (std::exchange(node.expanded, true)) {
            continue;
        }
        for (const geo::Step& step : geo_.steps[here]) {
            const u64 known = memory_.nodes_[step.to].cost;
            if (known <= node.cost || !can_enter(geo_, world_, wars, country, step.to)) {
                continue;
            }
            const Going going = going_into(content_, world_, geo_.provinces[step.to]);
            if (const u64 cost = node.cost + going.cost(step.distance); cost < known) {
                reach(step.to, cost, here, goal);
            }
        }
    }
    return std::nullopt;
}

const WarTable& PathFinder::Memory::CurrentWars::of(const world::WorldState& world) {
    if (!table_ || world.wars != wars_ || world.countries.size() != countries_) {
        wars_ = world.wars;
        countries_ = world.countries.size();
        table_.emplace(world);
    }
    return *table_;
}

void PathFinder::forget_last_search() {
    if (memory_.nodes_.size() != geo_.provinces.size()) {
        memory_.nodes_ = IdList<ProvinceId, Memory::Node>(geo_.provinces.size());
        memory_.reached_.clear();
    }
    for (const ProvinceId province : memory_.reached_) {
        memory_.nodes_[province] = {};
    }
    memory_.reached_.clear();
    memory_.candidates_.clear();
}

void PathFinder::reach(ProvinceId province, u64 cost, ProvinceId predecessor, geo::Point goal) {
    const u64 still_to_go = estimate(geo_.provinces[province].center, goal);
    memory_.reached_.push_back(province);
    memory_.nodes_[province] = {.cost = cost, .predecessor = predecessor};
    memory_.candidates_.push({cost + still_to_go, province});
}

ProvinceId PathFinder::take_best_candidate() {
    return memory_.candidates_.pop().second;
}

Route PathFinder::trace_back(ProvinceId from, ProvinceId to) const {
    // Counted first, so that the route is filled from its end in one allocation.
    std::size_t length = 0;
    for (ProvinceId province = to; province != from;
         province = memory_.nodes_[province].predecessor) {
        ++length;
    }
    Route route(length);
    for (ProvinceId province = to; province != from;
         province = memory_.nodes_[province].predecessor) {
        route[--length] = province;
    }
    return route;
}

} // namespace sim::military
