#pragma once

// Two more games that follow the test's game an hour at a time, one of them an hour behind the
// other, so that what each hour reports can be held against what the game answered just before
// that hour and what it answers after it: a capitulated country was at war with its winner and is
// no longer alive, a destroyed division was its owner's of that number and template in that
// province and exists no more, an improved commander's skill rose, a finished construction added
// to its state.

#include "extension.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::testing {

class HourByHour : public Extension {
public:
    HourByHour(const HourByHour&) = delete;
    HourByHour& operator=(const HourByHour&) = delete;
    HourByHour(HourByHour&&) = delete;
    HourByHour& operator=(HourByHour&&) = delete;

protected:
    HourByHour();
    ~HourByHour() override;

    /// Makes the same call on the test's game and on the two that follow it.
    void on_all(std::string_view method, const Values& arguments);
    /// Makes the same call on the two games that follow the test's.
    void on_following(std::string_view method, const Values& arguments);

    /// Plays `hours` in the two following games, one call of `advance` an hour, or one paused
    /// call when `paused` (which runs no hour), and checks each report. Answers their reports
    /// merged as one call of `advance` merges its hours: the flags of any hour, the lists in
    /// order.
    Value follow(std::int64_t hours, bool paused, std::int64_t player);

    /// The date of the game as "1936-01-02 07h".
    std::string when(host::ObjectId game);

    /// The game that has played every hour that `follow` was given.
    host::ObjectId now_;

private:
    /// Holds one report of `now_` against `hour_ago_`, which has not yet played that hour.
    void check(const Value& report, bool ticked);
    void check_war(const Value& event, const Value& report);
    void check_capitulation(const Value& event);
    void check_destruction(const Value& event);
    void check_improvement(const Value& event, std::int64_t times);
    void check_construction(const Value& completed, std::int64_t times);

    host::ObjectId hour_ago_;
    /// The political map mode's data, which shows every province's owner and controller, as it
    /// was before the hour.
    Value borders_;
};

} // namespace quorvel::testing
