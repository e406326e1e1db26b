// Unit stacks, battle markers and capitals: the military picture on the map.

#include "views/stacks.hpp"

#include "methods/game.hpp"
#include "methods/map_point.hpp"
#include "methods/packed.hpp"
#include "views/markers.hpp"

#include <algorithm>
#include <ranges>
#include <span>

namespace quorvel {
namespace {

PackedVector2Array engine_points(std::span<const sim::geo::Point> points) {
    PackedVector2Array array;
    array.resize(points.size());
    std::ranges::transform(points, array.items().begin(), engine_point);
    return array;
}

Dictionary stack_dict(const views::UnitStack& stack) {
    Dictionary entry;
    entry.set("owner", stack.owner.value);
    entry.set("province", stack.province);
    entry.set("ids", packed_i64(stack.ids | std::views::transform(&sim::DivisionId::value)));
    entry.set("pos", engine_point(stack.pos));
    entry.set("moving", stack.moving);
    entry.set("path", engine_points(stack.path));
    entry.set("organization", stack.organization);
    entry.set("strength", stack.strength);
    entry.set("supply", stack.supply);
    entry.set("kind", static_cast<std::int64_t>(stack.kind));
    return entry;
}

} // namespace

Array QuorvelGame::unit_stacks(bool per_state) const {
    Array stacks;
    for (const views::UnitStack& stack :
         views::unit_stacks(game_.geo, *game_.content, game_.world, per_state)) {
        stacks.push_back(stack_dict(stack));
    }
    return stacks;
}

PackedVector2Array QuorvelGame::battle_markers() const {
    return engine_points(views::battle_markers(game_.geo, game_.world));
}

Array QuorvelGame::capitals() const {
    Array capitals;
    for (const views::Capital& capital : views::capitals(game_.geo, game_.world)) {
        Dictionary entry;
        entry.set("owner", capital.owner.value);
        entry.set("pos", engine_point(capital.pos));
        capitals.push_back(entry);
    }
    return capitals;
}

} // namespace quorvel
