// A known game: a new object's game, seed 1936, played through `advance` in calls of many lengths
// and speeds, with a few orders of the player's at the start, until every kind of event has
// happened. Each report is compared in full with data/seed-1936-reports.txt, and each hour of the
// game is played again by `HourByHour`, which holds what each report says against the game's own
// answers.

#include "hour_by_hour.hpp"

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace quorvel::testing {
namespace {

constexpr std::int64_t PLAYER = 3;
constexpr int MONTHS = 6;

struct Call {
    double delta;
    std::int64_t speed;
    std::int64_t hours; ///< what `delta` gives at `speed`
};

/// Thirty days of calls of many lengths at every speed: some end as a day begins, and the others
/// run past the start of a day or of a month.
const std::vector<Call> MONTH{{0.5, 0, 1},   {11.5, 0, 23}, {2.0, 2, 48},  {3.5, 0, 7},
                              {0.5, 4, 120}, {2.5, 0, 5},   {2.0, 4, 480}, {0.5, 3, 36}};

std::vector<std::string> stored_lines() {
    std::ifstream file(std::string(TEST_DATA_DIR) + "/seed-1936-reports.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

class KnownGame : public HourByHour {
protected:
    /// One call of `advance` on the test's game, followed hour by hour; the report goes to the
    /// log, a line for the call and a line for each of its entries.
    void play(double delta, bool paused, std::int64_t speed, std::int64_t hours) {
        const Value report = call("advance", {delta, paused, speed, PLAYER});
        EXPECT_EQ(report.to_json(), follow(hours, paused, PLAYER).to_json());

        const std::string stamp = when(game_);
        std::string line = stamp + (paused ? " paused" : " +" + std::to_string(hours) + "h");
        for (const char* flag : {"borders_changed", "new_day", "new_month"}) {
            if (report[flag].as<bool>()) {
                line += std::string(" ") + flag;
                seen_.insert(flag);
            }
        }
        log_.push_back(line);
        const auto entry = [&](const std::string& what, const std::string& text) {
            log_.push_back(std::string(stamp).append(" ").append(what).append(" ").append(text));
        };
        for (const Value& event : report["events"].as<host::Array>()) {
            entry("event", event.to_json());
            seen_.insert(event["kind"].as<std::string>());
        }
        for (const Value& construction : report["completed"].as<host::Array>()) {
            entry("completed", construction.to_json());
            seen_.insert("completed");
        }
        for (const std::string& message : report["rejected"].as<host::PackedStringArray>()) {
            entry("rejected", message);
            seen_.insert("rejected");
        }
    }

    std::vector<std::string> log_;
    std::set<std::string> seen_;
};

TEST_F(KnownGame, ReportsWhatHappensAsItHappens) {
    const Value capital = call("country_info", {PLAYER})["capital"];
    // A province of another country that is not its capital, handed to the player, who then
    // declares war on that country.
    std::int64_t taken = 0;
    Value loser;
    for (;; ++taken) {
        const Value province = call("province_info", {taken});
        loser = province["owner"];
        if (province["land"].as<bool>() && loser != Value(-1) && loser != Value(PLAYER) &&
            call("country_info", {loser})["capital"] != Value(taken)) {
            break;
        }
    }
    on_all("annex", {taken, PLAYER});
    on_all("declare_war", {PLAYER, loser});
    // Refused, and reported: the player's.
    on_all("stop_divisions", {PLAYER, host::PackedInt64Array{4000000}});
    on_all("declare_war", {PLAYER, PLAYER});
    on_all("cancel_construction", {PLAYER, 99});
    on_all("add_template", {PLAYER, "   ", host::PackedInt32Array{6, 1}});
    on_all("recruit", {PLAYER, 99, capital});
    // Refused, and not reported: another country's, and an annexation.
    on_all("stop_divisions", {PLAYER + 1, host::PackedInt64Array{4000000}});
    on_all("annex", {4000000, PLAYER});
    play(1.0, true, 4, 0);

    for (int month = 0; month < MONTHS; ++month) {
        for (const Call& each : MONTH) {
            play(each.delta, false, each.speed, each.hours);
        }
    }
    play(0.0, false, 0, 0);

    EXPECT_EQ(seen_, (std::set<std::string>{"borders_changed", "new_day", "new_month",
                                            "war_declared", "capitulated", "division_destroyed",
                                            "commander_improved", "completed", "rejected"}));
    const std::vector<std::string> known = stored_lines();
    EXPECT_EQ(log_.size(), known.size()) << "lines";
    for (std::size_t line = 0; line < std::min(log_.size(), known.size()); ++line) {
        if (log_[line] != known[line]) {
            ADD_FAILURE() << "line " << line + 1 << " is\n  " << log_[line] << "\nnot\n  "
                          << known[line];
            break;
        }
    }
}

} // namespace
} // namespace quorvel::testing
