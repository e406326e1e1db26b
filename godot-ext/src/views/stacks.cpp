#include "views/stacks.hpp"

#include "rules/routes.hpp"

#include <algorithm>
#include <compare>
#include <limits>
#include <span>

namespace views {
namespace {

using sim::ProvinceId;
using sim::u16;
using sim::u64;
using sim::content::BattalionId;
using sim::geo::Point;
using sim::military::Division;

constexpr u32 NONE = std::numeric_limits<u32>::max();

/// Divisions with equal keys share a stack, and stacks come in the order of their keys. A division
/// that stands still takes the last next step, so it follows those that march from its place.
struct StackKey {
    u32 place = 0; ///< the province, or for stacks per state the state
    u16 owner = 0;
    u32 next = NONE;
    u64 progress = 0; ///< the move's progress + 1, or 0 without one

    friend auto operator<=>(const StackKey&, const StackKey&) = default;
};

StackKey key_of(const sim::geo::Geography& geo, const Division& division, bool per_state) {
    if (per_state) {
        const std::optional<sim::StateId> state = geo.provinces[division.location].state;
        return {state ? state->value : NONE, division.owner.value, 0, 0};
    }
    if (division.movement) {
        return {division.location.value, division.owner.value, division.movement->next().value,
                division.movement->progress + 1};
    }
    return {division.location.value, division.owner.value, NONE, 0};
}

/// What a battalion type adds to on the map: only these families change the symbol.
enum class Family : sim::u8 { Other, Armor, Artillery, Motorized };

Family family_of(const std::string& symbol) {
    if (symbol == "armor") {
        return Family::Armor;
    }
    if (symbol == "artillery") {
        return Family::Artillery;
    }
    return symbol == "motorized" ? Family::Motorized : Family::Other;
}

sim::IdList<BattalionId, Family> families(const sim::content::Content& content) {
    sim::IdList<BattalionId, Family> found;
    found.reserve(content.battalions.size());
    for (const sim::content::BattalionDef& battalion : content.battalions) {
        found.push_back(family_of(battalion.symbol));
    }
    return found;
}

/// Armour marks a stack from 30 % of its battalions, motorised troops from half; artillery when it
/// outnumbers the plain battalions.
StackSymbol symbol_of(std::span<const Division* const> divisions,
                      const sim::IdList<BattalionId, Family>& family) {
    u32 armor = 0;
    u32 artillery = 0;
    u32 motorized = 0;
    u32 other = 0;
    for (const Division* division : divisions) {
        const sim::content::BattalionCounts& counts = division->template_.battalions;
        for (const BattalionId type : counts.ids()) {
            const u32 count = counts[type];
            switch (family[type]) {
            case Family::Armor:
                armor += count;
                break;
            case Family::Artillery:
                artillery += count;
                break;
            case Family::Motorized:
                motorized += count;
                break;
            case Family::Other:
                other += count;
                break;
            }
        }
    }
    const u32 total = std::max(armor + artillery + motorized + other, 1U);
    if (10 * armor >= 3 * total) {
        return StackSymbol::Armored;
    }
    if (2 * motorized >= total) {
        return StackSymbol::Motorized;
    }
    return artillery > other ? StackSymbol::Artillery : StackSymbol::Infantry;
}

/// Where a marching division is drawn: along the way to its next province, as far as its progress
/// goes, and no further.
Point marching_position(const sim::geo::Geography& geo, const sim::content::Content& content,
                        const sim::world::WorldState& world, const Division& division) {
    const Point from = geo.provinces[division.location].center;
    const ProvinceId next = division.movement->next();
    const Point to = geo.provinces[next].center;
    const u64 cost = sim::military::step_cost(geo, content, world, division.location, next);
    const float done = static_cast<float>(division.movement->progress) /
                       static_cast<float>(std::max<u64>(cost, 1));
    const float t = std::min(done, 1.0F);
    return {(to.x - from.x) * t + from.x, (to.y - from.y) * t + from.y};
}

u32 average(std::span<const Division* const> divisions, u32 Division::* figure) {
    u64 sum = 0;
    for (const Division* division : divisions) {
        sum += division->*figure;
    }
    return static_cast<u32>(sum / divisions.size());
}

/// The stack of `members`, which share a key and ascend by identifier. The first of them decides
/// where it stands and whether it marches.
UnitStack stack_of(const sim::geo::Geography& geo, const sim::content::Content& content,
                   const sim::world::WorldState& world, std::span<const Division* const> members,
                   const sim::IdList<BattalionId, Family>& family, bool per_state) {
    const Division& first = *members.front();
    UnitStack stack;
    stack.owner = first.owner;
    stack.province = per_state ? -(i64{first.location.value} + 1) : i64{first.location.value};
    stack.ids.reserve(members.size());
    for (const Division* division : members) {
        stack.ids.push_back(division->id);
    }
    const std::optional<sim::StateId> state = geo.provinces[first.location].state;
    if (per_state && state) {
        stack.pos = geo.provinces[geo.states[*state].seat].center;
    } else if (first.movement) {
        stack.pos = marching_position(geo, content, world, first);
    } else {
        stack.pos = geo.provinces[first.location].center;
    }
    stack.moving = !per_state && first.movement.has_value();
    if (stack.moving) {
        stack.path.reserve(first.movement->path.size() + 1);
        stack.path.push_back(stack.pos);
        for (const ProvinceId step : first.movement->path) {
            stack.path.push_back(geo.provinces[step].center);
        }
    }
    stack.organization = average(members, &Division::organization);
    stack.strength = average(members, &Division::strength);
    stack.supply = average(members, &Division::supply);
    stack.kind = symbol_of(members, family);
    return stack;
}

} // namespace

std::vector<UnitStack> unit_stacks(const sim::geo::Geography& geo,
                                   const sim::content::Content& content,
                                   const sim::world::WorldState& world, bool per_state) {
    struct Entry {
        StackKey key;
        const Division* division;
    };
    std::vector<Entry> entries;
    entries.reserve(world.divisions.size());
    for (const Division& division : world.divisions) {
        if (division.is_ready()) {
            entries.push_back({key_of(geo, division, per_state), &division});
        }
    }
    // The divisions ascend by identifier, and a stable sort keeps them so within each stack.
    std::ranges::stable_sort(entries, {}, &Entry::key);

    const sim::IdList<BattalionId, Family> family = families(content);
    std::vector<UnitStack> stacks;
    std::vector<const Division*> members;
    for (auto group = entries.begin(); group != entries.end();) {
        members.clear();
        const StackKey key = group->key;
        for (; group != entries.end() && group->key == key; ++group) {
            members.push_back(group->division);
        }
        stacks.push_back(stack_of(geo, content, world, members, family, per_state));
    }
    return stacks;
}

} // namespace views
