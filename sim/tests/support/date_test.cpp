/*
 * Checks the game's date, a signed count of hours from the start of 1970, against the standard
 * calendar and at its edges: values beyond their range, the turn of days and months, hours before
 * 1970 and the end of the 64-bit count.
 */
#include "support/date.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace sim::date {
namespace {

TEST(GameDate, AgreesWithTheStandardCalendarOnEveryDayOfEightCenturies) {
    using namespace std::chrono;
    // The span holds century years with a leap day, such as 2000, and without, such as 1900. Hour
    // 23 is the last before the next day, where a wrong rounding of negative hours shows: the day
    // before 1970 gives -1 * 24 + 23 = -1.
    for (sys_days day = 1599y / 1 / 1; day < sys_days(2401y / 1 / 1); ++day) {
        const year_month_day civil(day);
        const YearMonthDay expected{static_cast<int>(civil.year()),
                                    static_cast<unsigned>(civil.month()),
                                    static_cast<unsigned>(civil.day())};
        const GameDate date = GameDate::create(expected.year, expected.month, expected.day, 23);
        ASSERT_EQ(date.hours, day.time_since_epoch().count() * 24 + 23);
        ASSERT_EQ(date.ymd(), expected);
        ASSERT_EQ(date.hour(), 23U);
    }
}

TEST(GameDate, CarriesOverWhatIsBeyondItsUsualRange) {
    EXPECT_EQ(GameDate::create(1936, 1, 32, 24), GameDate::create(1936, 2, 2, 0));
    EXPECT_EQ(GameDate::create(1936, 13, 1, 0), GameDate::create(1937, 1, 1, 0));
    // Month 0 is December 1935, and its day 0 is the last day of November.
    EXPECT_EQ(GameDate::create(1936, 0, 0, 0), GameDate::create(1935, 11, 30, 0));
}

TEST(GameDate, TellsNewDaysAndMonths) {
    GameDate date = GameDate::create(1936, 12, 31, 23);
    EXPECT_TRUE(date.advance_hour());
    EXPECT_TRUE(date.is_month_start());
    // Only the first hour of a day is new, and only the first hour of the first day starts a
    // month.
    EXPECT_FALSE(date.advance_hour());
    EXPECT_FALSE(date.is_month_start());
    EXPECT_FALSE(GameDate::create(1937, 1, 2, 0).is_month_start());
}

// Days are rounded down, not toward zero: -25 hours belong to day -2, where plain integer division
// would give -1.
TEST(GameDate, CountsDaysTowardThePastBefore1970) {
    for (const auto& [hours, day] : {std::pair{-298'056, -12'419},
                                     {-298'057, -12'420},
                                     {-25, -2},
                                     {-24, -1},
                                     {-1, -1},
                                     {0, 0},
                                     {23, 0},
                                     {24, 1}}) {
        EXPECT_EQ(GameDate{hours}.day_number(), day) << hours;
    }
    EXPECT_EQ(GameDate::create(1936, 1, 1, 0).hours, -298'056);
    EXPECT_EQ(GameDate{-298'057}.ymd(), (YearMonthDay{1935, 12, 31}));
    EXPECT_EQ(GameDate{-298'057}.hour(), 23U);
}

TEST(GameDate, WrapsAtTheEndOfTime) {
    GameDate date{std::numeric_limits<i64>::max()};
    EXPECT_LE(date.ymd().month, 12U);
    // Signed overflow is undefined in C++, so the step past the largest value has to wrap by
    // explicit means.
    date.advance_hour();
    EXPECT_EQ(date.hours, std::numeric_limits<i64>::min());
    EXPECT_LE(date.ymd().month, 12U);
}

} // namespace
} // namespace sim::date
