/*
 * Pins the colour scales of the map to exact bytes: the stops, points halfway between them, and
 * inputs beyond either end. The state colours, which follow no scale, are checked by three known
 * values and by the range of their channels.
 */
#include "views/colors.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace views {
namespace {

// Halfway values lose their fraction: at 0.25 the red channel is (255 + 240) / 2 = 247.5 and comes
// out as 247.
TEST(Ramp, RunsThroughItsThreeStopsAndStaysWithinThem) {
    struct Case {
        float t;
        Color color;
    };
    const auto cases = std::to_array<Case>({
        {-1, {255, 245, 200}},
        {0, {255, 245, 200}},
        {0.25F, {247, 197, 130}},
        {0.5F, {240, 150, 60}},
        {0.75F, {190, 85, 45}},
        {1, {140, 20, 30}},
        {7, {140, 20, 30}},
    });
    for (const auto& [t, color] : cases) {
        EXPECT_EQ(ramp(t), color) << "at " << t;
    }
    // Not a number must not reach the byte conversion, where it would be undefined.
    const Color odd = ramp(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(odd, (Color{0, 0, 0}));
}

// Two straight stretches meet at 500, so 250 gives red (190 + 220) / 2 = 205; 2000 looks like
// 1000.
TEST(SupplyColor, GoesFromRedThroughYellowToGreenAndStopsAtFullSupply) {
    struct Case {
        u16 permille;
        Color color;
    };
    const auto cases = std::to_array<Case>({
        {0, {190, 50, 40}},
        {250, {205, 120, 55}},
        {500, {220, 190, 70}},
        {750, {150, 180, 75}},
        {1000, {80, 170, 80}},
        {2000, {80, 170, 80}},
    });
    for (const auto& [permille, color] : cases) {
        EXPECT_EQ(supply_color(permille), color) << "at " << permille;
    }
}

TEST(StateColor, HashesTheIdentifierIntoLightColours) {
    EXPECT_EQ(state_color(sim::StateId{0}), (Color{190, 211, 226}));
    EXPECT_EQ(state_color(sim::StateId{1}), (Color{186, 213, 195}));
    EXPECT_EQ(state_color(sim::StateId{2}), (Color{127, 158, 225}));
    // Small, larger and the highest possible identifiers must all stay within the light range.
    for (const sim::u32 state : {3U, 1000U, 0xFFFFFFFFU}) {
        for (const sim::u8 channel : state_color(sim::StateId{state})) {
            EXPECT_GE(channel, 110);
            EXPECT_LE(channel, 237);
        }
    }
}

} // namespace
} // namespace views
