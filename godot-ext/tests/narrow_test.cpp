/*
 * Checks how 64-bit integers become narrower identifiers and numbers, and how a missing identifier
 * becomes -1.
 */
#include "methods/narrow.hpp"
#include "model/ids.hpp"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Narrow, KeepsTheLowBits) {
    EXPECT_EQ(narrow<sim::CountryId>(65539), sim::CountryId{3});
    EXPECT_EQ(narrow<sim::CountryId>(-1), sim::CountryId{65535});
    EXPECT_EQ(narrow<sim::DivisionId>(std::int64_t{7} + 4294967296), sim::DivisionId{7});
    EXPECT_EQ(narrow<sim::u32>(-5), 4294967291U);
}

// Only negative values are treated apart: 65539 still loses its high bits and becomes 65539 -
// 65536 = 3.
TEST(Narrow, TestsTheSignFirstWhereAsked) {
    EXPECT_EQ(narrow_unless_negative<sim::CountryId>(-1), std::nullopt);
    EXPECT_EQ(narrow_unless_negative<sim::CountryId>(65539), sim::CountryId{3});
    EXPECT_EQ(at_least_zero(-7), 0);
    EXPECT_EQ(id_or_none(std::optional<sim::CountryId>{}), -1);
    EXPECT_EQ(id_or_none(std::optional{sim::CountryId{4}}), 4);
}

} // namespace
} // namespace quorvel
