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

using bindings::Variant;

// The array gets its full size first because the transform writes over existing elements and does
// not append. Order is kept, and no points give an empty array.
PackedVector2Array engine_points(std::span<const sim::geo::Point> points) {
    PackedVector2Array array;
    array.resize(points.size());
    std::ranges::transform(points, array.items().begin(), engine_point);
    return array;
}

/// The keys of a stack, made once per call: there are hundreds of stacks.
struct StackKeys {
    Variant owner = Dictionary::key_of("owner");
    Variant province = Dictionary::key_of("province");
    Variant ids = Dictionary::key_of("ids");
    Variant pos = Dictionary::key_of("pos");
    Variant moving = Dictionary::key_of("moving");
    Variant path = Dictionary::key_of("path");
    Variant organization = Dictionary::key_of("organization");
    Variant strength = Dictionary::key_of("strength");
    Variant supply = Dictionary::key_of("supply");
    Variant kind = Dictionary::key_of("kind");
};

Dictionary stack_dict(const StackKeys& keys, const views::UnitStack& stack) {
    Dictionary entry;
    entry.set(keys.owner, stack.owner.value);
    entry.set(keys.province, stack.province);
    // The view reads the bare numbers out of the identifiers without an intermediate list. It
    // still knows its size, which `packed_i64` requires in order to size the array once.
    entry.set(keys.ids, packed_i64(stack.ids | std::views::transform(&sim::DivisionId::value)));
    entry.set(keys.pos, engine_point(stack.pos));
    entry.set(keys.moving, stack.moving);
    entry.set(keys.path, engine_points(stack.path));
    entry.set(keys.organization, stack.organization);
    entry.set(keys.strength, stack.strength);
    entry.set(keys.supply, stack.supply);
    // The kind leaves as its number, so renumbering its values changes what callers receive.
    entry.set(keys.kind, static_cast<std::int64_t>(stack.kind));
    return entry;
}

} // namespace

// Nothing is kept between calls: the stacks are worked out from the current world each time, and
// `per_state` is handed on unchanged. The keys are built before the loop so that all entries share
// them.
Array QuorvelGame::unit_stacks(bool per_state) const {
    const StackKeys keys;
    Array stacks;
    for (const views::UnitStack& stack :
         views::unit_stacks(game_.geo, *game_.content, game_.world, per_state)) {
        stacks.push_back(stack_dict(keys, stack));
    }
    return stacks;
}

PackedVector2Array QuorvelGame::battle_markers() const {
    // The span only borrows the points, which is enough because they are copied before the full
    // expression ends.
    return engine_points(views::battle_markers(game_.geo, game_.world));
}

// Keys are made anew for each entry here, without a shared set as in `unit_stacks`. Each capital
// gets its own dictionary, declared inside the loop.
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
