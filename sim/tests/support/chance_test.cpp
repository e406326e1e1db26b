/*
 * Pins the random generator to exact outputs and checks that generated names stay unique. The
 * names are drawn from the generator's stream, so the same seed leads to the same candidates,
 * which the last test uses to force collisions.
 */
#include "pattern.hpp"
#include "support/names.hpp"
#include "support/rng.hpp"

#include <gmock/gmock.h>

#include <set>

namespace sim {
namespace {

using matching::matches_pattern;
using rng::Rng;

// Every draw from a fresh state of 0 is cut from the top of the same 64 bits: E220A839 is the
// upper half, E2 the top byte for a bound of 256, and the fraction keeps the top 24 bits.
TEST(Rng, DrawsFromTheHighBitsOfOneSplitMixStep) {
    EXPECT_EQ(Rng::create(0x9E3779B97F4A7C15), Rng{0});
    EXPECT_EQ(Rng{0}.next_u64(), 0xE220A8397B1DCDAF);
    EXPECT_EQ(Rng{0}.next_u32(), 0xE220A839);
    EXPECT_EQ(Rng{0}.below(256), 0xE2U);
    EXPECT_EQ(Rng{0}.next_f32(), 0x0.E220A8p0F);

    Rng rng;
    EXPECT_EQ(rng.below(0), 0U);
    EXPECT_EQ(rng.state, Rng::INCREMENT) << "even a draw without a choice takes its step";
    EXPECT_EQ(rng.below(1), 0U);
    EXPECT_EQ(rng.state, 2 * Rng::INCREMENT);
}

TEST(NameGen, NeverRepeatsAName) {
    names::NameGen generator;
    Rng rng = Rng::create(1);
    // Countries and places go into one set, so a country may not share its name with a place
    // either.
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string country = generator.country(rng);
        ASSERT_THAT(country, matches_pattern("[A-Z][a-z]*[^aeiou]"
                                             "(ia|and|or|ar|esh|ovia|an|ium|ona|eth|ara|ic)"));
        ASSERT_TRUE(seen.insert(country).second);
        ASSERT_TRUE(seen.insert(generator.place(rng)).second);
    }
}

TEST(NameGen, NumbersTheNameAfterSixtyFourCollisions) {
    names::NameGen generator;
    // Each call restarts the stream, so it meets the names already taken before a new one: the
    // second call collides once, the 65th 64 times, and then the number is added.
    const auto from_the_same_stream = [&] {
        Rng rng = Rng::create(7);
        return generator.place(rng);
    };
    for (int i = 0; i < 64; ++i) {
        ASSERT_THAT(from_the_same_stream(), matches_pattern("[A-Z][a-z]+"));
    }
    EXPECT_THAT(from_the_same_stream(), matches_pattern("[A-Z][a-z]+ 64"));
}

} // namespace
} // namespace sim
