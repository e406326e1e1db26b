/*
 * Pins the turning of real seconds into game hours: a speed picks a rate from 2 to 240 hours a
 * second, and the carried hours pass through seconds that are no number or infinite below
 * unchanged.
 */
#include "methods/clock.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quorvel {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();

TEST(Clock, SpeedsOutsideTheRangeCountAsTheNearestEnd) {
    EXPECT_EQ(hours_per_second(-3), 2);
    EXPECT_EQ(hours_per_second(0), 2);
    EXPECT_EQ(hours_per_second(2), 24);
    EXPECT_EQ(hours_per_second(4), 240);
    EXPECT_EQ(hours_per_second(7), 240);
}

TEST(Clock, AddsTheProductRoundedBeforeTheSum) {
    EXPECT_EQ(accumulate(0, 0.4, 0), 0.8);
    EXPECT_EQ(accumulate(0.8, 0.1, 0), 0.2 + 0.8);
    EXPECT_EQ(accumulate(0.5, -1, 1), -5.5); // a deficit that later calls make up
    EXPECT_EQ(accumulate(0, INF, 4), INF);   // runs to the cap, which then clears it
}

TEST(Clock, SecondsThatWouldStopTimeForGoodCountAsNone) {
    for (const double delta : {NAN_, -INF, -std::numeric_limits<double>::max()}) {
        EXPECT_EQ(accumulate(0.75, delta, 4), 0.75) << delta;
    }
    // The product, -2e300, is still finite here; it is the sum that overflows to minus infinity,
    // so the result needs checking after the addition too.
    EXPECT_EQ(accumulate(-std::numeric_limits<double>::max(), -1e300, 0),
              -std::numeric_limits<double>::max());
}

} // namespace
} // namespace quorvel
