#include "worldgen/noise.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace sim::noise {
namespace {

// A row of noise is the noise of each of its points, to the bit, whatever the number of octaves
// and in whatever order the rows are asked for: on and between lattice lines, from one line to the
// next, with a jump, and back.
TEST(FbmRows, AreTheNoiseOfEachPoint) {
    std::vector<float> xs(61);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        xs[i] = static_cast<float>(i) * 0.173F;
    }
    for (u32 octaves = 1; octaves <= 6; ++octaves) {
        const u32 seed = 1936 + octaves;
        FbmRows rows(seed, xs, octaves);
        for (const float y : {0.0F, 0.4F, 0.95F, 1.0F, 1.6F, 2.3F, 7.25F, 3.5F, 3.5F}) {
            const std::span<const float> row = rows.row(y);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                EXPECT_EQ(std::bit_cast<u32>(row[i]),
                          std::bit_cast<u32>(fbm(seed, xs[i], y, octaves)))
                    << octaves << " octaves at " << xs[i] << ", " << y;
            }
        }
    }
}

} // namespace
} // namespace sim::noise
