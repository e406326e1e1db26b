/*
 * Advances the economy of each country by a day, one country after the other. Held states give the
 * factory counts and the income; free civilian factories then push the construction queue forward,
 * and military factories run the production lines. The steps share the country's economy and their
 * order matters: income reaches the stockpile before the lines draw on it, so today's resources
 * can be used today.
 */
#include "rules/economy_daily.hpp"

#include "rules/economy.hpp"

#include <algorithm>
#include <ranges>

namespace sim::economy {
namespace {

using content::ResourceAmounts;
using content::ResourceId;

/// A working line closes this fraction of its gap to the efficiency cap each day.
constexpr u32 LEARNING_DIVISOR = 50;

/// Today's income replaces the last day's, in its memory, and goes into the stockpile.
void collect_income(const content::Content& content, const world::WorldState& world,
                    std::span<const StateId> held, Economy& economy) {
    total_income_into(economy.income, content, world, held);
    for (const ResourceId resource : economy.income.ids()) {
        economy.stockpile[resource] += economy.income[resource];
    }
}

// A project in a state that is no longer held is dropped with all its progress. The binary search
// relies on `held` being in ascending order.
void abandon_lost_projects(Economy& economy, std::span<const StateId> held) {
    std::erase_if(economy.construction, [&](const ConstructionProject& project) {
        return !std::ranges::binary_search(held, project.state);
    });
}

/// The front of the queue is served first.
void work_on_projects(const content::Rules& rules, Economy& economy, u64 free_factories) {
    for (ConstructionProject& project : economy.construction) {
        // With a limit of 15 and 20 free factories, the first project gets 15, the second 5 and
        // the rest 0, which leaves their progress as it was.
        const u64 factories = std::min(rules.max_factories_per_project, free_factories);
        free_factories -= factories;
        project.progress += factories * rules.construction_output;
    }
}

void build(const content::Rules& rules, content::ConstructionEffect effect, StateData& state) {
    switch (effect) {
    case content::ConstructionEffect::CivilianFactory:
        ++state.civilian_factories;
        break;
    case content::ConstructionEffect::MilitaryFactory:
        ++state.military_factories;
        break;
    case content::ConstructionEffect::Infrastructure:
        // The sum is taken and capped as a u32 before it is narrowed, so a state already at the
        // maximum stays there.
        state.infrastructure =
            static_cast<u8>(std::min<u32>(state.infrastructure + 1U, rules.max_infrastructure));
        break;
    }
}

void finish_projects(const content::Content& content, world::WorldState& world,
                     world::Country& country, std::vector<Completed>& completed) {
    const auto is_finished = [&](const ConstructionProject& project) {
        return project.progress >= content.constructions[project.kind].cost;
    };
    // Building touches only the states, so the erasure below picks out exactly the projects built
    // here. Progress beyond the cost is lost with the project.
    for (const ConstructionProject& project : country.economy.construction) {
        if (is_finished(project)) {
            build(content.rules, content.constructions[project.kind].effect,
                  world.states[project.state]);
            completed.push_back({country.id, project.state, project.kind});
        }
    }
    std::erase_if(country.economy.construction, is_finished);
}

/// Factories that were lost come off the last lines first; the lines keep their efficiency.
void trim_lines(Economy& economy, u32 military_factories) {
    // With lines of 4, 3 and 3 factories and 5 military factories left, the excess is 5: the last
    // line loses 3, the middle one 2, and the first keeps its 4.
    u32 excess = saturating_sub(economy.assigned_factories(), military_factories);
    for (ProductionLine& line : economy.lines | std::views::reverse) {
        const u32 cut = std::min(line.factories, excess);
        line.factories -= cut;
        excess -= cut;
    }
}

/// Takes the same share of every input, as large as the scarcest allows, and returns it in
/// permille.
u32 draw_inputs(ResourceAmounts& stockpile, const ResourceAmounts& per_factory, u32 factories) {
    // The share is settled over all the inputs before any is taken, since a later one may lower
    // it. It starts at full, so it never exceeds PERMILLE and fits the cast below.
    u64 fill = PERMILLE;
    for (const ResourceId resource : per_factory.ids()) {
        fill = std::min(fill,
                        permille_covered(stockpile[resource], per_factory[resource] * factories));
    }
    for (const ResourceId resource : per_factory.ids()) {
        // Multiplied before dividing, to keep precision: a need of 60 at a fill of 500 takes 30.
        stockpile[resource] -= per_factory[resource] * factories * fill / PERMILLE;
    }
    return static_cast<u32>(fill);
}

void learn(const content::Rules& rules, ProductionLine& line) {
    if (line.efficiency >= rules.efficiency_cap) {
        line.efficiency = rules.efficiency_cap;
    } else {
        // A gap of 500 closes by 10. Below 50 the division gives 0, so the minimum of 1 keeps the
        // line moving until it reaches the cap, which it cannot overshoot because the gap here is
        // at least 1.
        line.efficiency +=
            std::max((rules.efficiency_cap - line.efficiency) / LEARNING_DIVISOR, 1U);
    }
}

void run_line(const content::Content& content, Economy& economy, content::EquipmentId kind) {
    ProductionLine& line = economy.lines[kind];
    // An idle line draws nothing and reports full supply, but keeps its efficiency and its partly
    // made item.
    if (line.factories == 0) {
        line.last_output = 0;
        line.supply = PERMILLE;
        return;
    }
    const content::EquipmentDef& equipment = content.equipment[kind];
    line.supply = draw_inputs(economy.stockpile, equipment.resources, line.factories);

    const u64 capacity = line.factories * content.rules.factory_output * line.efficiency / PERMILLE;
    // A capacity of 25 at a supply of 500 gives 12 points; with 3 carried over that is 15, so at a
    // cost of 10 one item is made and 5 points wait for tomorrow.
    const u64 points = line.supply * capacity / PERMILLE + line.progress;
    line.last_output = points / equipment.cost;
    line.progress = points % equipment.cost;
    economy.equipment[kind] += line.last_output;

    // A line without any supply learns nothing. Learning comes after the output, so the gain
    // counts from the next day.
    if (line.supply > 0) {
        learn(content.rules, line);
    }
}

} // namespace

std::vector<Completed> daily(const geo::Geography& geo, const content::Content& content,
                             world::WorldState& world) {
    return daily(content, world, held_states_by_country(geo, world));
}

std::vector<Completed> daily(const content::Content& content, world::WorldState& world,
                             const Groups<CountryId, StateId>& held_by) {
    std::vector<Completed> completed;
    for (world::Country& country : world.countries) {
        Economy& economy = country.economy;
        const std::span<const StateId> held = held_by[country.id];

        // Counted before anything is built: a factory finished today works from tomorrow.
        const Industry factories = industry(content, world, held);
        collect_income(content, world, held, economy);

        // Pruned before the work is shared out, so that no factories are spent on a lost state.
        abandon_lost_projects(economy, held);
        work_on_projects(content.rules, economy, factories.free_civilian());
        finish_projects(content, world, country, completed);

        trim_lines(economy, factories.military);
        // Taken after the trimming, so that the demand is that of the factories still assigned.
        line_demand_into(economy.demand, content, economy);
        for (const content::EquipmentId kind : content.equipment.ids()) {
            run_line(content, economy, kind); // earlier lines get scarce resources first
        }
    }
    return completed;
}

} // namespace sim::economy
