#include "ai/daily.hpp"

#include "ai/steps.hpp"

namespace sim::ai {
namespace {

/// Countries take turns through the week, so that no one day carries all the weekly work.
bool plans_its_week(const world::Country& country, date::GameDate date) {
    return modulo(country.id.value + date.day_number(), 7) == 0;
}

/// Every country's orders in turn, against the one situation of the day.
Orders plan(const Situation& situation, world::WorldState& world) {
    const bool month_start = world.date.is_month_start();

    Orders orders;
    for (const world::Country& country : world.countries) {
        if (!country.alive || !country.ai) {
            continue;
        }
        if (plans_its_week(country, world.date)) {
            plan_economy(situation, country, orders);
            plan_recruitment(situation, country, world.rng, orders);
        }
        assign_to_armies(situation, country, orders);
        plan_defense(situation, country, orders);
        if (situation.wars.in_any_war(country.id)) {
            plan_attacks(situation, country, orders);
        } else if (month_start) {
            consider_war(situation, country, world.rng, orders);
        }
    }
    return orders;
}

} // namespace

Orders daily(const geo::Geography& geo, const content::Content& content, world::WorldState& world,
             Workspace& kept, const Groups<CountryId, StateId>& held) {
    return plan(Situation(geo, content, world, kept, held), world);
}

Orders daily(const geo::Geography& geo, const content::Content& content, world::WorldState& world) {
    return plan(Situation(geo, content, world), world);
}

} // namespace sim::ai
