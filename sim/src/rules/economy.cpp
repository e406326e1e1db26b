/*
 * Works out what a country's states yield and its production lines use, and whether a building
 * project may be queued. A state goes by its seat: whoever owns or holds that province has the
 * state. The lists of states made here are what the income and industry sums take as input.
 * Nothing changes the world; the functions ending in `_into` write to a total that the caller
 * passes in, so that its memory can be used again.
 */
#include "rules/economy.hpp"

#include <algorithm>

namespace sim::economy {
namespace {

using content::ResourceAmounts;
using content::ResourceId;

std::vector<StateId> states_by_seat(const geo::Geography& geo, const world::WorldState& world,
                                    auto wanted) {
    // The states come in the order of the geography's list.
    std::vector<StateId> states;
    for (const geo::StateGeo& state : geo.states) {
        if (wanted(world.provinces[state.seat])) {
            states.push_back(state.id);
        }
    }
    return states;
}

/// Adds `amounts` times `factor`, each scaled by `scale`, to `total`, amount by amount.
///
/// In a consistent world both lists name every resource, and then they are walked side by side.
/// Otherwise the checked walk stops the call at the first resource that `amounts` lacks, as it
/// always did.
void add_scaled(ResourceAmounts& total, const ResourceAmounts& amounts, auto scale) {
    if (amounts.size() == total.size()) {
        auto amount = amounts.begin();
        for (u64& sum : total) {
            sum += scale(*amount++);
        }
        return;
    }
    for (const ResourceId resource : total.ids()) {
        total[resource] += scale(amounts[resource]);
    }
}

void add_income(ResourceAmounts& income, const StateData& state) {
    // Infrastructure 0 yields half of a deposit and level 5 all of it. At level 3, a deposit of 30
    // gives 30 * 800 / 1000 = 24. Each deposit is rounded down on its own, so yields must be added
    // up after scaling, not before.
    const u64 yield_permille = 500 + 100 * u64{state.infrastructure};
    const auto yield = [=](u64 deposit) { return deposit * yield_permille / PERMILLE; };
    // The walk below moves through `income` without a bound of its own, so it is only fit for
    // lists of equal length.
    if (state.deposits.size() != income.size()) {
        add_scaled(income, state.deposits, yield);
        return;
    }
    // Most states have none of most resources, whose yield adds nothing.
    auto sum = income.begin();
    for (const u64 deposit : state.deposits) {
        if (deposit != 0) {
            *sum += yield(deposit);
        }
        // Moves on for empty deposits too, or later yields would be added to the wrong resource.
        ++sum;
    }
}

/// Sets `amounts` to zero for every resource, keeping its memory where it has the size already.
void clear(ResourceAmounts& amounts, std::size_t resources) {
    // Callers may pass a total from an earlier call or a new, empty one; both end up with one zero
    // per resource.
    if (amounts.size() == resources) {
        std::ranges::fill(amounts, 0);
    } else {
        amounts = ResourceAmounts(resources);
    }
}

bool builds_infrastructure(const content::Content& content, content::ConstructionId kind) {
    return content.constructions[kind].effect == content::ConstructionEffect::Infrastructure;
}

/// The queued projects that compete with one of `kind` for room in `state`.
u64 rival_projects(const content::Content& content, const Economy& economy, StateId state,
                   content::ConstructionId kind) {
    // Projects fall into two groups: infrastructure competes for levels, and all other kinds
    // compete together for factory slots.
    const auto is_rival = [&](const ConstructionProject& project) {
        return project.state == state &&
               builds_infrastructure(content, project.kind) == builds_infrastructure(content, kind);
    };
    return static_cast<u64>(std::ranges::count_if(economy.construction, is_rival));
}

} // namespace

std::vector<StateId> held_states(const geo::Geography& geo, const world::WorldState& world,
                                 CountryId country) {
    return states_by_seat(
        geo, world, [=](const world::ProvinceState& seat) { return seat.is_held_by(country); });
}

Groups<CountryId, StateId> held_states_by_country(const geo::Geography& geo,
                                                  const world::WorldState& world) {
    // Testing each seat against its own owner sorts the states of all countries in one walk,
    // instead of one walk per country. A state whose seat has no owner, or is occupied, is listed
    // for nobody.
    const auto list = [&](auto add) {
        for (const geo::StateGeo& state : geo.states) {
            const world::ProvinceState& seat = world.provinces[state.seat];
            if (seat.owner && seat.is_held_by(*seat.owner)) {
                add(*seat.owner, state.id);
            }
        }
    };
    return {world.countries.size(), list};
}

// Unlike `held_states`, this includes states whose seat is occupied by someone else.
std::vector<StateId> owned_states(const geo::Geography& geo, const world::WorldState& world,
                                  CountryId country) {
    return states_by_seat(geo, world,
                          [=](const world::ProvinceState& seat) { return seat.owner == country; });
}

ResourceAmounts state_income(const StateData& state) {
    // Sized from the deposits themselves, so that `add_income` finds equal lengths.
    ResourceAmounts income(state.deposits.size());
    add_income(income, state);
    return income;
}

ResourceAmounts total_income(const content::Content& content, const world::WorldState& world,
                             std::span<const StateId> states) {
    ResourceAmounts income;
    total_income_into(income, content, world, states);
    return income;
}

void total_income_into(ResourceAmounts& income, const content::Content& content,
                       const world::WorldState& world, std::span<const StateId> states) {
    // Whatever the caller's total held before is dropped; the result is not added to it.
    clear(income, content.resources.size());
    for (const StateId state : states) {
        add_income(income, world.states[state]);
    }
}

Industry industry(const content::Content& content, const world::WorldState& world,
                  std::span<const StateId> states) {
    Industry total;
    for (const StateId state : states) {
        total.civilian += world.states[state].civilian_factories;
        total.military += world.states[state].military_factories;
    }
    // Rounded up once, on the sum of all states. At 300 permille, 14 factories need 4.2, so 5; two
    // states of 7 rounded separately would need 3 each, so 6.
    total.consumer_goods = static_cast<u32>(
        divide_up<u64>(total.civilian * content.rules.consumer_goods_permille, PERMILLE));
    return total;
}

ResourceAmounts line_demand(const content::Content& content, const Economy& economy) {
    ResourceAmounts demand;
    line_demand_into(demand, content, economy);
    return demand;
}

void line_demand_into(ResourceAmounts& demand, const content::Content& content,
                      const Economy& economy) {
    clear(demand, content.resources.size());
    for (const content::EquipmentId kind : content.equipment.ids()) {
        const u32 factories = economy.lines[kind].factories;
        const ResourceAmounts& inputs = content.equipment[kind].resources;
        // An idle line adds nothing, unless its inputs are a list that the walk would stop on.
        if (factories == 0 && inputs.size() == demand.size()) {
            continue;
        }
        // Inputs are per factory: 3 factories on a line with an input of 2 demand 6.
        add_scaled(demand, inputs, [=](u64 input) { return input * factories; });
    }
}

// Four provinces and infrastructure 3 give 4 + 3 + 2 = 9 slots, so building infrastructure also
// makes room for factories.
u32 factory_slots(const geo::StateGeo& shape, const StateData& state) {
    return static_cast<u32>(shape.provinces.size()) + state.infrastructure + 2;
}

Verdict check_construction(const geo::Geography& geo, const content::Content& content,
                           const world::WorldState& world, CountryId country, StateId state,
                           content::ConstructionId kind) {
    // Both identifiers are checked before anything is looked up by them. The country is looked up
    // only after it has proved to own the seat.
    if (!geo.states.contains(state)) {
        return refuse("no such state");
    }
    if (!content.constructions.contains(kind)) {
        return refuse("no such construction");
    }
    const world::ProvinceState& seat = world.provinces[geo.states[state].seat];
    if (seat.owner != country) {
        return refuse("state is not owned by this country");
    }
    if (seat.controller != country) {
        return refuse("state is occupied");
    }

    const StateData& data = world.states[state];
    // Queued projects count as if they were finished, so a queue cannot outgrow the room. With a
    // maximum of 10, level 8 and two projects queued, a third is refused.
    const u64 queued = rival_projects(content, world.countries[country].economy, state, kind);
    if (builds_infrastructure(content, kind)) {
        if (data.infrastructure + queued >= content.rules.max_infrastructure) {
            return refuse("infrastructure already at maximum");
        }
    } else if (data.factories() + queued >= factory_slots(geo.states[state], data)) {
        return refuse("no free factory slots");
    }
    return {};
}

} // namespace sim::economy
