/*
 * Plays the same game twice, one copy a step behind the other, and holds each report against both.
 * `now_` takes a step first; while `hour_ago_` still stands before it, the checks compare the two
 * states with the events reported. Then `hour_ago_` takes the same step and must give the same
 * report. This works only while both copies get the same orders in the same sequence, so orders go
 * through on_following() or on_all().
 */
#include "hour_by_hour.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::testing {
namespace {

using host::Array;
using host::PackedStringArray;

std::int64_t integer(const Value& value) {
    return value.as<std::int64_t>();
}

/// The keys of each kind of event, in order.
const std::vector<std::pair<std::string, std::vector<std::string>>> EVENT_KEYS{
    {"war_declared", {"kind", "attacker", "defender"}},
    {"capitulated", {"kind", "country", "winner"}},
    {"division_destroyed", {"kind", "owner", "number", "template", "province"}},
    {"commander_improved", {"kind", "owner", "name", "skill"}},
};

/// The figure of `state_info` that each construction kind of the base content raises, by the
/// kind's identifier.
const std::vector<std::pair<std::string, std::string>> RAISES{
    {"civilian_factory", "civilian"},
    {"military_factory", "military"},
    {"infrastructure", "infrastructure"},
};

std::vector<std::string> keys_of(const Value& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary.as<host::Dictionary>()) {
        keys.push_back(key.as<std::string>());
    }
    return keys;
}

// One report can hold equal entries, such as two factories finished in one state in the same hour.
// The figures then have to rise by this count, not by one.
std::int64_t times_in(const Value& list, const Value& element) {
    return std::ranges::count(list.as<Array>(), element);
}

/// Adds one more report to `merged`: its flags to those before, its lists after theirs.
void merge(host::Dictionary& merged, const Value& report) {
    for (auto& [key, value] : merged) {
        const Value& more = report[key.as<std::string>()];
        if (value.is<bool>()) {
            value = Value(value.as<bool>() || more.as<bool>());
            continue;
        }
        // Acts on the two list types that a report holds and leaves a value of another type as it
        // was.
        std::visit(
            [&]<class List>(const List& list) {
                if constexpr (std::is_same_v<List, Array> ||
                              std::is_same_v<List, PackedStringArray>) {
                    // The longer list is complete before `value` is assigned, since `list` may
                    // refer to what `value` holds.
                    List longer = list;
                    std::ranges::copy(more.as<List>(), std::back_inserter(longer));
                    value = Value(std::move(longer));
                }
            },
            value.alternatives());
    }
}

} // namespace

std::string HourByHour::when(host::ObjectId game) {
    const std::vector<std::int32_t> now = date(game);
    // A date such as `1936-01-13 00h` takes 14 characters and the terminator; snprintf cuts off
    // what would not fit.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02dh", now.at(0), now.at(1), now.at(2),
                  now.at(3));
    return text.data();
}

HourByHour::HourByHour()
    : now_(engine_.create("QuorvelGame")), hour_ago_(engine_.create("QuorvelGame")) {}

HourByHour::~HourByHour() {
    // Both games have to go here: this body runs before the base destructor, which unloads the
    // library and expects no faults.
    engine_.free(hour_ago_);
    engine_.free(now_);
}

// The answer of the fixture's first game is not compared; only the two following games are held
// against each other.
void HourByHour::on_all(std::string_view method, const Values& arguments) {
    call(method, arguments);
    on_following(method, arguments);
}

void HourByHour::on_following(std::string_view method, const Values& arguments) {
    EXPECT_EQ(call(now_, method, arguments).to_json(), call(hour_ago_, method, arguments).to_json())
        << method;
}

// Paused, or with no hours, this is a single step of zero seconds, which applies the queued orders
// without a tick. Otherwise it is one step for each hour, so 288 hours give 288 checked reports,
// merged into one.
Value HourByHour::follow(std::int64_t hours, bool paused, std::int64_t player) {
    host::Dictionary merged{{"borders_changed", false}, {"new_day", false},
                            {"new_month", false},       {"events", Array{}},
                            {"completed", Array{}},     {"rejected", PackedStringArray{}}};
    // Read afresh on each call, so a change made since the last one is not blamed on the first
    // step.
    borders_ = call(now_, "info_images", {0, -1, -1})[1];
    const auto play = [&](const Values& arguments, bool ticked) {
        // The sequence matters: `now_` steps, the checks run, and only then does `hour_ago_`
        // follow. If it stepped earlier, both games would show the same state and the checks would
        // have no before to look at.
        const Value report = call(now_, "advance", arguments);
        check(report, ticked);
        EXPECT_EQ(call(hour_ago_, "advance", arguments).to_json(), report.to_json())
            << "the same game, an hour later";
        merge(merged, report);
    };
    if (paused || hours == 0) {
        play({0.0, paused, 0, player}, false);
    }
    for (std::int64_t hour = 0; hour < hours && !paused; ++hour) {
        play({0.5, false, 0, player}, true); // speed 0: two hours a second
    }
    return merged;
}

void HourByHour::check(const Value& report, bool ticked) {
    const std::vector<std::int32_t> now = date(now_);
    SCOPED_TRACE("the hour that ends on " + when(now_));
    // A step without a tick begins no day even when the clock stands at 00h, as it does for orders
    // given while paused at the start.
    const bool midnight = ticked && now.at(3) == 0;
    EXPECT_EQ(report["new_day"].as<bool>(), midnight);
    EXPECT_EQ(report["new_month"].as<bool>(), midnight && now.at(2) == 1);
    Value borders = call(now_, "info_images", {0, -1, -1})[1];
    // Checked in one direction only: a visible change needs the flag, but the flag may be set
    // without one.
    if (borders != borders_) {
        EXPECT_TRUE(report["borders_changed"].as<bool>()) << "an owner or controller changed";
    }
    borders_ = std::move(borders);

    const Value& events = report["events"];
    for (const Value& event : events.as<Array>()) {
        const std::string kind = event["kind"].as<std::string>();
        const auto known =
            std::ranges::find(EVENT_KEYS, kind, &decltype(EVENT_KEYS)::value_type::first);
        // Ends only this check, and keeps `known` from being read when the kind is not in the
        // table.
        ASSERT_NE(known, EVENT_KEYS.end()) << kind;
        EXPECT_EQ(keys_of(event), known->second);
        if (kind == "war_declared") {
            check_war(event, report);
        } else if (kind == "capitulated") {
            EXPECT_TRUE(report["borders_changed"].as<bool>()) << "a capitulation shares out land";
            check_capitulation(event);
        } else if (kind == "division_destroyed") {
            check_destruction(event);
        } else {
            // The table has let only four kinds through, so what is left here is
            // `commander_improved`.
            check_improvement(event, times_in(events, event));
        }
    }
    const Value& completed = report["completed"];
    for (const Value& construction : completed.as<Array>()) {
        EXPECT_EQ(keys_of(construction), (std::vector<std::string>{"country", "state", "kind"}));
        check_construction(construction, times_in(completed, construction));
    }
}

void HourByHour::check_war(const Value& event, const Value& report) {
    const Value& attacker = event["attacker"];
    const Value& defender = event["defender"];
    SCOPED_TRACE(event.to_json());
    EXPECT_FALSE(call(hour_ago_, "at_war", {attacker, defender}).as<bool>());
    const auto fell = [&](const Value& country) {
        return std::ranges::any_of(report["events"].as<Array>(), [&](const Value& other) {
            return other["kind"] == Value("capitulated") && other["country"] == country;
        });
    };
    // If either side capitulates in the same step, the war may already be over when it ends, so it
    // is looked for only when neither did.
    if (!fell(attacker) && !fell(defender)) {
        EXPECT_TRUE(call(now_, "at_war", {attacker, defender}).as<bool>());
    }
}

void HourByHour::check_capitulation(const Value& event) {
    const Value& country = event["country"];
    const Value& winner = event["winner"];
    SCOPED_TRACE(event.to_json());
    EXPECT_NE(country.to_json(), winner.to_json());
    // The war has to be there before the step; one declared within it would not do.
    EXPECT_TRUE(call(hour_ago_, "at_war", {winner, country}).as<bool>());
    EXPECT_TRUE(call(hour_ago_, "country_info", {country})["alive"].as<bool>());
    const Value fallen = call(now_, "country_info", {country});
    EXPECT_FALSE(fallen["alive"].as<bool>());
    EXPECT_EQ(integer(fallen["provinces"]), 0);
    EXPECT_TRUE(call(now_, "country_info", {winner})["alive"].as<bool>());
}

void HourByHour::check_destruction(const Value& event) {
    const Value& owner = event["owner"];
    const Value& province = event["province"];
    SCOPED_TRACE(event.to_json());
    std::vector<std::int64_t> ids =
        call(hour_ago_, "unassigned_divisions", {owner}).as<host::PackedInt64Array>();
    const Value armies = call(hour_ago_, "armies_info", {owner});
    for (const Value& army : armies.as<Array>()) {
        std::ranges::copy(army["ids"].as<host::PackedInt64Array>(), std::back_inserter(ids));
    }
    // The event gives a number, not an id, so the owner's divisions, both unassigned and in
    // armies, are searched in the earlier game, where the lost one still exists.
    const auto lost = std::ranges::find_if(ids, [&](std::int64_t id) {
        return call(hour_ago_, "division_info", {id})["number"] == event["number"];
    });
    ASSERT_NE(lost, ids.end()) << "the owner had no division of that number";
    const Value division = call(hour_ago_, "division_info", {*lost});
    EXPECT_EQ(division["template"].to_json(), event["template"].to_json());
    EXPECT_FALSE(call(now_, "division_exists", {*lost}).as<bool>());

    // Where it stood, or the province its stack was stepping into. Divisions in training are
    // in no stack and do not march.
    const Value stacks = call(hour_ago_, "unit_stacks", {false});
    for (const Value& stack : stacks.as<Array>()) {
        const auto& members = stack["ids"].as<host::PackedInt64Array>();
        if (std::ranges::find(members, *lost) == members.end()) {
            continue;
        }
        const auto& path = stack["path"].as<host::PackedVector2Array>();
        // The size is tested first because the second point of the path is read next: the centre
        // of the province being entered.
        const bool stepping_in = stack["moving"].as<bool>() && path.size() >= 2 &&
                                 Value(path[1]) == call(hour_ago_, "province_center", {province});
        EXPECT_TRUE(stack["province"] == province || stepping_in) << stack.to_json();
        // A division found in a stack is settled here, so the comparison by name below is left for
        // those in no stack.
        return;
    }
    EXPECT_EQ(division["location"].to_json(),
              call(hour_ago_, "province_info", {province})["name"].to_json());
}

void HourByHour::check_improvement(const Value& event, std::int64_t times) {
    const Value& owner = event["owner"];
    // The cast turns a negative skill into a huge index, so the one comparison below covers both
    // ends of the range 0 to 3.
    const auto skill = static_cast<std::size_t>(integer(event["skill"]));
    SCOPED_TRACE(event.to_json());
    ASSERT_LT(skill, 4U);
    const auto skill_of = [&](host::ObjectId game) -> std::int64_t {
        const Value commanders = call(game, "commanders_info", {owner});
        for (const Value& commander : commanders.as<Array>()) {
            if (commander["name"] == event["name"]) {
                return commander["skills"].as<host::PackedInt32Array>().at(skill);
            }
        }
        // The lambda returns a number, and the fatal assertions work only in functions that return
        // nothing, so the failure is recorded and 0 stands in.
        ADD_FAILURE() << "the owner has no commander of that name";
        return 0;
    };
    // With two equal events in the hour, each is checked against a rise of 2.
    EXPECT_EQ(skill_of(now_), skill_of(hour_ago_) + times);
}

void HourByHour::check_construction(const Value& completed, std::int64_t times) {
    const Value& state = completed["state"];
    SCOPED_TRACE(completed.to_json());
    // The kind is an index into the content's constructions, whose identifier then picks the
    // figure to compare: kind 2 of the base content is `infrastructure`, which raises the state's
    // figure of that name.
    const std::string id =
        call(now_, "content_info")["constructions"]
                                  [static_cast<std::size_t>(integer(completed["kind"]))]["id"]
                                      .as<std::string>();
    const auto raises = std::ranges::find(RAISES, id, &decltype(RAISES)::value_type::first);
    ASSERT_NE(raises, RAISES.end()) << id;
    const Value before = call(hour_ago_, "state_info", {state});
    EXPECT_EQ(before["owner"].to_json(), completed["country"].to_json());
    EXPECT_EQ(integer(call(now_, "state_info", {state})[raises->second]),
              integer(before[raises->second]) + times);
}

} // namespace quorvel::testing
