/*
 * Adds at most one construction order per call for a country whose queue is short. It first picks
 * a factory type from the wars and the industry balance, then ranks the held states that allow it
 * by free slots. If none allows it, the same search runs for infrastructure, ranked by total
 * deposits. The world is only read here; the choice leaves as an order.
 */
#include "ai/steps.hpp"
#include "rules/economy.hpp"

#include <numeric>

namespace sim::ai {
namespace {

using content::ConstructionEffect;

constexpr std::size_t WANTED_QUEUE_LENGTH = 2;

ConstructionEffect wanted_factory(const Situation& situation, CountryId country) {
    const economy::Industry industry =
        economy::industry(situation.content, situation.world, situation.held_states[country]);
    // With 5 military factories the threshold is 2 * 5 + 10 = 20, so 20 civilian ones are a
    // surplus and 19 are not; with no military ones it is 10.
    const bool civilian_surplus = industry.civilian >= 2 * u64{industry.military} + 10;
    return situation.wars.in_any_war(country) || civilian_surplus
               ? ConstructionEffect::MilitaryFactory
               : ConstructionEffect::CivilianFactory;
}

/// Orders the project in the held state with the highest `merit` (the first among equals) of those
/// that allow it. Tells whether there was one.
bool build_in_best_state(const Situation& situation, CountryId country,
                         content::ConstructionId kind, auto merit, Orders& orders) {
    std::optional<StateId> best;
    for (const StateId state : situation.held_states[country]) {
        const bool allowed = economy::check_construction(situation.geo, situation.content,
                                                         situation.world, country, state, kind)
                                 .has_value();
        // Testing `!best` first keeps the empty optional from being read, and lets a state with
        // zero merit win if it is the only one allowed.
        if (allowed && (!best || merit(state) > merit(*best))) {
            best = state;
        }
    }
    if (best) {
        orders.emplace_back(sim::QueueConstruction{country, *best, kind});
    }
    return best.has_value();
}

} // namespace

void plan_construction(const Situation& situation, const world::Country& country, Orders& orders) {
    // The order does not lengthen this queue yet, so an empty queue gets one project now, not two.
    if (country.economy.construction.size() >= WANTED_QUEUE_LENGTH) {
        return;
    }
    const auto free_slots = [&](StateId state) {
        const economy::StateData& data = situation.world.states[state];
        return i64{economy::factory_slots(situation.geo.states[state], data)} - data.factories();
    };
    const auto deposits = [&](StateId state) {
        const content::ResourceAmounts& amounts = situation.world.states[state].deposits;
        // The u64 start value makes the whole sum run in 64 bits.
        return std::accumulate(amounts.begin(), amounts.end(), u64{0});
    };

    // Infrastructure is only for when the factory exists in the content but fits nowhere.
    const auto factory = situation.content.construction_for(wanted_factory(situation, country.id));
    // The call on the right also appends the order, so it must run only once a factory type is
    // found.
    if (!factory || build_in_best_state(situation, country.id, *factory, free_slots, orders)) {
        return;
    }
    if (const auto roads = situation.content.construction_for(ConstructionEffect::Infrastructure)) {
        build_in_best_state(situation, country.id, *roads, deposits, orders);
    }
}

} // namespace sim::ai
