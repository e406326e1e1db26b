/*
 * Converts between calendar dates and hours since 1970 by arithmetic alone. Both directions pass
 * through a day count from 0000-03-01, split into an era and a day within it, and share the
 * helpers for years and months, so they must change together.
 */
#include "support/date.hpp"

namespace sim::date {
namespace {

// Years are counted from 1 March, so that a leap day is the last of its year, and in eras of 400
// years, after which the calendar repeats.
constexpr i64 YEARS_PER_ERA = 400;
constexpr i64 DAYS_PER_ERA = 146'097;
constexpr i64 EPOCH_DAY = 719'468; ///< 1970-01-01, counted from 0000-03-01

constexpr i64 days_before_year(i64 year_of_era) {
    return 365 * year_of_era + year_of_era / 4 - year_of_era / 100;
}

constexpr i64 days_before_month(i64 months_since_march) {
    // Gives 0, 31, 61 and 92 for March to June; the rounding yields the mix of 31 and 30 days.
    return (153 * months_since_march + 2) / 5;
}

} // namespace

GameDate GameDate::create(i32 year, u32 month, u32 day, u32 hour) {
    const bool before_march = month == 1 || month == 2;
    const i64 march_year = i64{year} - (before_march ? 1 : 0);
    const i64 months_since_march = i64{month} + (before_march ? 9 : -3);
    const i64 day_of_era = days_before_year(modulo(march_year, YEARS_PER_ERA)) +
                           days_before_month(months_since_march) + day - 1;
    // For 1970-01-01, four eras make 584,388 days and `day_of_era` is 135,080, which together
    // cancel `EPOCH_DAY`.
    const i64 days = DAYS_PER_ERA * divide_down(march_year, YEARS_PER_ERA) + day_of_era - EPOCH_DAY;
    return {HOURS_PER_DAY * days + hour};
}

YearMonthDay GameDate::ymd() const {
    const i64 days = day_number() + EPOCH_DAY;
    const i64 era = divide_down(days, DAYS_PER_ERA);
    const i64 day_of_era = modulo(days, DAYS_PER_ERA);
    // The last term counts only on an era's final day, 146,096: 97 leap days leave year 399, where
    // 96 would give 400.
    const i64 leap_days = day_of_era / 1460 - day_of_era / 36'524 + day_of_era / 146'096;
    const i64 year_of_era = (day_of_era - leap_days) / 365;
    const i64 day_of_year = day_of_era - days_before_year(year_of_era);
    // Inverts `days_before_month`: day 30 gives month 0, day 31 month 1.
    const i64 months_since_march = (5 * day_of_year + 2) / 153;
    const bool before_march = months_since_march >= 10;
    return {
        .year = static_cast<i32>(YEARS_PER_ERA * era + year_of_era + (before_march ? 1 : 0)),
        .month = static_cast<u32>(months_since_march + (before_march ? -9 : 3)),
        .day = static_cast<u32>(day_of_year - days_before_month(months_since_march) + 1),
    };
}

} // namespace sim::date
