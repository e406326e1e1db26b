/*
 * Runs a game hour by hour. A tick applies the queued orders, runs the hourly rules, advances the
 * clock and, when a new day starts, runs the daily rules, which end with the computer players' own
 * orders. All of these steps change the one `world` and add to a single `TickReport`, so their
 * order decides the outcome. Saving and loading work on the same state, and `checksum` condenses
 * the world for comparison.
 */
#include "game/simulation.hpp"

#include "ai/daily.hpp"
#include "json/writer.hpp"
#include "model/saved_fields.hpp"
#include "rules/capitulation.hpp"
#include "rules/command.hpp"
#include "rules/economy.hpp"
#include "rules/economy_daily.hpp"
#include "rules/hourly.hpp"
#include "rules/logistics.hpp"
#include "rules/order_executor.hpp"
#include "rules/population.hpp"
#include "rules/recovery.hpp"
#include "support/fnv1a.hpp"
#include "worldgen/mapgen.hpp"
#include "worldgen/scenario.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace sim::sim {
namespace {

// Appends, so events stay in the order in which the rules produced them.
void report_events(TickReport& report, std::vector<war::Event> events) {
    std::ranges::move(events, std::back_inserter(report.events));
}

// Runs the orders one after another on the same world, so an earlier order can decide whether a
// later one is accepted. A rejected order goes into the report with its reason and does not stop
// the rest. `held` is null when the caller has no survey of held states at hand.
void apply_all(Simulation& game, std::vector<Command> orders, TickReport& report,
               const Groups<CountryId, StateId>* held = nullptr) {
    OrderExecutor executor(game.geo, *game.content, game.world, report, game.routes, held);
    for (Command& order : orders) {
        if (const Verdict verdict = executor.apply(order); !verdict) {
            report.rejected.push_back({std::move(order), verdict.error()});
        }
    }
}

/// The rules of a day, at its hour 0. Each builds on those before it: their order is a rule too.
void begin_day(Simulation& game, TickReport& report) {
    const geo::Geography& geo = game.geo;
    const content::Content& content = *game.content;
    world::WorldState& world = game.world;

    // Who holds which states changes on this day only when a country capitulates.
    Groups<CountryId, StateId> held = economy::held_states_by_country(geo, world);

    // Nor does the land change hands, or its people their number, before the capitulations.
    population::Holds holds = population::grow_and_survey(world);
    report.completed = economy::daily(content, world, held);
    population::conscript(world, holds);
    report_events(report, logistics::daily(geo, content, world, game.supply_memo, held));
    war::reinforce(world);

    // `holds` is given away here, so no later step may use it; `conscript` above was its last
    // other reader.
    if (std::vector<war::Event> fallen = war::check_capitulations(world, std::move(holds));
        !fallen.empty()) {
        report_events(report, std::move(fallen));
        report.borders_changed = true;
        command::prune(world);
        // The survey from the start of the day is out of date once a country has fallen, and both
        // the planning and the execution of orders below rely on it.
        held = economy::held_states_by_country(geo, world);
    }
    report.new_month = world.date.is_month_start();
    if (report.new_month) {
        command::monthly(content, world);
    }
    // All computer orders are planned before the first is applied. They skip `pending`, so they
    // are never part of a save's queue.
    apply_all(game, ai::daily(geo, content, world, game.planning, held), report, &held);
}

} // namespace

Simulation Simulation::create(const mapgen::MapGenParams& params) {
    return with_content(params, content::Content::base());
}

Simulation Simulation::with_content(const mapgen::MapGenParams& params,
                                    std::shared_ptr<const content::Content> content) {
    geo::Geography geo = mapgen::generate(params);
    // Must come before the moves in the next statement, because it reads both the geography and
    // the content.
    world::WorldState world = scenario::initial_state(geo, *content);
    return {.content = std::move(content), .geo = std::move(geo), .world = std::move(world)};
}

void Simulation::submit(Command order) {
    pending.push_back(std::move(order));
}

// Uses neither the route memory nor a survey of held states. A refusal is returned to the caller,
// and this method does not add it to `report.rejected`.
Verdict Simulation::apply(const Command& order, TickReport& report) {
    return OrderExecutor(geo, *content, world, report).apply(order);
}

TickReport Simulation::apply_pending() {
    TickReport report;
    // The queue is emptied before the first order runs, so a rejected order is not tried again on
    // the next tick.
    apply_all(*this, std::exchange(pending, {}), report);
    return report;
}

TickReport Simulation::tick() {
    TickReport report = apply_pending();

    military::HourlyOutcome hour = military::hourly(geo, *content, world, hourly_space);
    report_events(report, std::move(hour.events));
    // Combined rather than assigned, since an order applied just before may already have set the
    // flag.
    report.borders_changed |= hour.borders_changed;

    // The hourly rules above still ran under the old date. In the last hour of a day, they run
    // first, then the date moves on and `begin_day` sees the new day.
    report.new_day = world.date.advance_hour();
    if (report.new_day) {
        begin_day(*this, report);
    }
    return report;
}

// Covers `world` alone: two games that differ only in their pending orders have the same checksum.
u64 Simulation::checksum() const {
    return fnv1a(json::to_text(world));
}

} // namespace sim::sim
