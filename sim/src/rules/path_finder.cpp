/*
 * Runs A* over the provinces a country may enter. Both entry points share one search and differ
 * only in whether it may use what earlier searches learned. A search picks its lesson, resets the
 * nodes the last one reached, then expands the candidate with the least estimate until the target
 * comes out, and follows predecessors back to build the route.
 */
#include "rules/path_finder.hpp"

#include "rules/routes.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <span>

namespace sim::military {
namespace {

/// The straight line over plains with the best roads of the base pack.
u64 estimate(geo::Point from, geo::Point to) {
    // Multiplies first to keep precision: 1999 gives 1599, while dividing first would give 1592.
    return geo::milli_distance(from, to) * 8 / 10;
}

} // namespace

std::optional<Route> PathFinder::find_path(CountryId country, ProvinceId from, ProvinceId to) {
    // With the flag cleared, `prepare_lesson` opens a new lesson, so nothing learned of an earlier
    // world is read.
    in_lesson_ = false;
    return search(country, from, to);
}

std::optional<Route> PathFinder::find_path_again(CountryId country, ProvinceId from,
                                                 ProvinceId to) {
    return search(country, from, to);
}

bool PathFinder::worth_a_search(CountryId country, ProvinceId from, ProvinceId to,
                                const WarTable& wars) const {
    return from != to && can_enter(geo_, world_, wars, country, to);
}

void PathFinder::reach(Memory::Node& node, ProvinceId province, u64 cost, ProvinceId predecessor,
                       u64 still_to_go) {
    // Listed on the first reach only, so `forget_last_search` resets it once.
    if (node.cost == Memory::UNREACHED) {
        memory_.reached_.push_back(province);
    }
    // Replacing the whole node also clears `expanded`, so a province found cheaper after its
    // expansion is expanded again. Its older candidate stays queued.
    node = {.cost = cost, .predecessor = predecessor};
    memory_.candidates_.push({cost + still_to_go, province});
}

std::optional<Route> PathFinder::search(CountryId country, ProvinceId from, ProvinceId to) {
    const WarTable& wars = memory_.wars_.of(world_);
    if (!worth_a_search(country, from, to, wars)) {
        return std::nullopt;
    }
    const geo::Point goal = geo_.provinces[to].center;
    prepare_lesson(country, to);
    // A copy, which the stores of the search cannot be taken to change.
    const Memory::Lesson lesson = memory_.lesson_;
    // What a province is to this search, found the first time that one of the lesson tries to
    // enter it. There is an entry for each province of the map, and every step leads to one: it is
    // read without looking again.
    const std::span<Memory::Known> knowledge(memory_.known_.begin(), memory_.known_.end());
    const auto learn = [&](ProvinceId province) -> const Memory::Known& {
        Memory::Known& known = knowledge[province.value];
        if (known.lesson != lesson.number) [[unlikely]] {
            known.lesson = lesson.number;
            known.open = can_enter(geo_, world_, wars, country, province);
            if (known.open) {
                known.going = going_into(content_, world_, geo_.provinces[province]);
            }
        }
        // Estimates depend on the target and not on the world's state, so a new target renews them
        // and keeps `open` and `going`.
        if (known.open && known.aim != lesson.aim) [[unlikely]] {
            known.aim = lesson.aim;
            known.still_to_go = estimate(geo_.provinces[province].center, goal);
        }
        return known;
    };
    forget_last_search();
    memory_.nodes_[from] = {.cost = 0, .predecessor = from};
    // Likewise here, for every step and every candidate.
    const std::span<Memory::Node> nodes(memory_.nodes_.begin(), memory_.nodes_.end());
    memory_.reached_.push_back(from);
    memory_.candidates_.push({estimate(geo_.provinces[from].center, goal), from});

    while (!memory_.candidates_.empty()) {
        const ProvinceId here = take_best_candidate();
        // Tested on leaving the queue, not on being reached, since a cheaper way in may still be
        // waiting.
        if (here == to) {
            return trace_back(from, to);
        }
        Memory::Node& node = nodes[here.value];
        // A leftover candidate from a dearer reach ends here.
        if (std::exchange(node.expanded, true)) {
            continue;
        }
        const u64 cost_here = node.cost;
        for (const geo::Step& step : geo_.steps[here]) {
            Memory::Node& next = nodes[step.to.value];
            // A step cannot lower the cost, so this spares learning about the province; it also
            // keeps the start, at 0, from being entered again.
            if (next.cost <= cost_here) {
                continue;
            }
            const Memory::Known& known = learn(step.to);
            if (!known.open) {
                continue;
            }
            if (const u64 cost = cost_here + known.going.cost(step.distance); cost < next.cost) {
                reach(next, step.to, cost, here, known.still_to_go);
            }
        }
    }
    return std::nullopt;
}

void PathFinder::prepare_lesson(CountryId country, ProvinceId to) {
    Memory::Lesson& lesson = memory_.lesson_;
    bool same_world = in_lesson_ && lesson.country == country;
    if (same_world && lesson.target == to) {
        return;
    }
    constexpr u32 LAST = std::numeric_limits<u32>::max();
    // A counter that wrapped would make old entries pass for current, so both restart at 0 with an
    // empty table.
    if (memory_.known_.size() != geo_.provinces.size() || lesson.number == LAST ||
        lesson.aim == LAST) {
        memory_.known_ = IdList<ProvinceId, Memory::Known>(geo_.provinces.size());
        lesson.number = 0;
        lesson.aim = 0;
        same_world = false; // nothing was kept
    }
    if (!same_world) {
        ++lesson.number;
        lesson.country = country;
    }
    // Only the latest target is remembered: going to A, then B, then A again takes three aims, and
    // the estimates to A are worked out anew.
    ++lesson.aim;
    lesson.target = to;
    in_lesson_ = true;
}

void PathFinder::forget_last_search() {
    // The reached list indexes the old nodes, so it is emptied with them before the loop below
    // uses it.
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

ProvinceId PathFinder::take_best_candidate() {
    return memory_.candidates_.pop().second;
}

Route PathFinder::trace_back(ProvinceId from, ProvinceId to) const {
    // Counted first, so that the route is filled from its end in one allocation.
    std::size_t length = 0;
    // If 3 reaches 9 through 5, the length is 2 and the route {5, 9}.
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
