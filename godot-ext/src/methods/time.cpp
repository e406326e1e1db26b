/*
 * Turns elapsed time into simulation ticks and gathers what happened into one dictionary for the
 * caller. `advance` first applies the queued orders, then runs a tick for each whole hour in
 * `hour_accumulator_`, which carries the fraction over to the next call. Each of these steps
 * leaves a report, and `merged` joins the reports in the order they were made. `date` only reads
 * the world's clock.
 */
#include "methods/clock.hpp"
#include "methods/events.hpp"
#include "methods/game.hpp"
#include "methods/narrow.hpp"

#include <array>
#include <cstddef>
#include <variant>
#include <vector>

namespace quorvel {

namespace {

using sim::sim::TickReport;

bindings::Dictionary completed_dict(const sim::economy::Completed& completed) {
    bindings::Dictionary dict;
    dict.set("country", completed.country.value);
    dict.set("state", completed.state.value);
    dict.set("kind", completed.kind.value);
    return dict;
}

/// Whether the player is told that this order was rejected. An annexation is never reported: its
/// country is the one that receives the province.
bool reported(const sim::sim::Command& order, std::optional<sim::CountryId> player) {
    // The player is tested first because it is dereferenced last. For player 3 a refused order of
    // country 3 is reported and one of country 5 is not; without a player nothing is.
    return player && !std::holds_alternative<sim::sim::SetOwner>(order) &&
           sim::sim::country_of(order) == *player;
}

// All six keys are set even when there are no reports, with false flags and empty lists. A flag is
// true if any report raised it, so two new days in one call look the same as one.
bindings::Dictionary merged(const std::vector<TickReport>& reports,
                            std::optional<sim::CountryId> player) {
    bool borders_changed = false;
    bool new_day = false;
    bool new_month = false;
    bindings::Array events;
    bindings::Array completed;
    bindings::PackedStringArray rejected;
    for (const TickReport& report : reports) {
        borders_changed = borders_changed || report.borders_changed;
        new_day = new_day || report.new_day;
        new_month = new_month || report.new_month;
        for (const sim::war::Event& event : report.events) {
            events.push_back(event_dict(event));
        }
        for (const sim::economy::Completed& construction : report.completed) {
            completed.push_back(completed_dict(construction));
        }
        for (const sim::sim::Rejection& rejection : report.rejected) {
            if (reported(rejection.order, player)) {
                rejected.push_back(rejection.message);
            }
        }
    }
    bindings::Dictionary result;
    result.set("borders_changed", borders_changed);
    result.set("new_day", new_day);
    result.set("new_month", new_month);
    result.set("events", events);
    result.set("completed", completed);
    result.set("rejected", rejected);
    return result;
}

} // namespace

Dictionary QuorvelGame::advance(double delta, bool paused, std::int64_t speed,
                                std::int64_t player) {
    std::vector<TickReport> reports;
    // Orders given while paused take effect at once.
    if (!game_.pending.empty()) {
        // Its report goes in ahead of the ticks, so the events of the orders precede those of the
        // hours that follow.
        reports.push_back(game_.apply_pending());
    }
    if (paused) {
        // Pausing drops the started hour: 0.7 of an hour is lost, and time resumes from zero.
        hour_accumulator_ = 0;
    } else {
        // An accumulator of 2.5 runs two ticks and leaves 0.5 for the next call.
        hour_accumulator_ = accumulate(hour_accumulator_, delta, speed);
        std::size_t ticks = 0;
        while (hour_accumulator_ >= 1.0) {
            // Lowered first: a tick that stops the call has still used its hour.
            hour_accumulator_ -= 1.0;
            reports.push_back(game_.tick());
            if (++ticks == MAX_TICKS_PER_ADVANCE) {
                // At the limit the remaining hours are discarded; kept, they would pile up call
                // after call whenever time outruns the ticks.
                hour_accumulator_ = 0;
                break;
            }
        }
    }
    // `player` only selects which rejections are listed; a negative one lists none.
    return merged(reports, narrow_unless_negative<sim::CountryId>(player));
}

// Four numbers in fixed order: year, month, day, hour. All come from one copy of the date, so they
// belong together.
PackedInt32Array QuorvelGame::date() const {
    const sim::date::GameDate now = game_.world.date;
    const sim::date::YearMonthDay day = now.ymd();
    const std::array<std::int32_t, 4> parts{day.year, static_cast<std::int32_t>(day.month),
                                            static_cast<std::int32_t>(day.day),
                                            static_cast<std::int32_t>(now.hour())};
    return PackedInt32Array::of(parts);
}

} // namespace quorvel
