#pragma once

#include "support/numbers.hpp"

#include <compare>

namespace sim::date {

inline constexpr u32 HOURS_PER_DAY = 24;

struct YearMonthDay {
    i32 year = 0;
    u32 month = 0; ///< 1 to 12
    u32 day = 0;   ///< 1 to 31

    friend bool operator==(YearMonthDay, YearMonthDay) = default;
};

/// The game clock, on the proleptic Gregorian calendar.
struct GameDate {
    i64 hours = 0; ///< since 1970-01-01 00:00; negative before

    /// No argument is held to its usual range: day 32 of January is 1 February.
    static GameDate create(i32 year, u32 month, u32 day, u32 hour);

    YearMonthDay ymd() const;

    u32 hour() const { return static_cast<u32>(modulo(hours, HOURS_PER_DAY)); }

    /// Days since 1970-01-01.
    i64 day_number() const { return divide_down(hours, HOURS_PER_DAY); }

    /// Moves on by an hour and tells whether that began a new day.
    bool advance_hour() {
        hours = static_cast<i64>(static_cast<u64>(hours) + 1); // a save may hold the last hour
        return hour() == 0;
    }

    bool is_month_start() const { return hour() == 0 && ymd().day == 1; }

    friend auto operator<=>(GameDate, GameDate) = default;
};

} // namespace sim::date
