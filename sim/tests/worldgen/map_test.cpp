/*
 * Generates maps from fixed parameters and compares them with recorded results, first by counts
 * and then by hashes of the province map, the elevation and the names. A hash tells only that
 * something changed, so the counts help to show what, and expect_sound_geography checks the
 * structure separately from any recorded value. A further test generates one map twice and then
 * with another seed, to show that the parameters decide the result.
 */
#include "geography_checks.hpp"
#include "reference_maps.hpp"
#include "support/fnv1a.hpp"
#include "worldgen/mapgen.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>

namespace sim::mapgen {
namespace {

// The braces build a string view over the stored elevations, with the element count as its length
// in bytes, so this relies on elements of one byte.
u64 elevation_hash(const geo::Geography& geo) {
    return fnv1a({reinterpret_cast<const char*>(geo.elevation.data()), geo.elevation.size()});
}

/// Every province name, then every state name, each followed by a line feed.
u64 names_hash(const geo::Geography& geo) {
    std::string text;
    for (const geo::ProvinceGeo& province : geo.provinces) {
        text += province.name + '\n';
    }
    for (const geo::StateGeo& state : geo.states) {
        text += state.name + '\n';
    }
    return fnv1a(text);
}

// Counts by the distance from the range's start to its end; the cast is there because that
// distance is signed.
std::size_t land_count(const geo::Geography& geo) {
    return static_cast<std::size_t>(std::ranges::distance(geo.land_provinces()));
}

// The counts are those of the finished map, not the numbers asked for in params. Land is part of
// provinces: the default map has 1248 provinces, of which 1103 are land, leaving 145 others.
struct KnownMap {
    std::string_view name;
    MapGenParams params;
    std::size_t provinces;
    std::size_t land;
    std::size_t states;
    u32 landmasses;
    u64 province_map;
    u64 elevation;
    u64 names;
};

class KnownMaps : public testing::TestWithParam<KnownMap> {};

// The map is generated once and all checks read that result. None of these expectations ends the
// test, so one run shows every value that differs.
TEST_P(KnownMaps, AreGeneratedToTheBit) {
    const KnownMap& known = GetParam();
    const geo::Geography geo = generate(known.params);

    EXPECT_EQ(geo.provinces.size(), known.provinces);
    EXPECT_EQ(land_count(geo), known.land);
    EXPECT_EQ(geo.states.size(), known.states);
    EXPECT_EQ(geo.landmasses, known.landmasses);
    EXPECT_EQ(province_map_hash(geo), known.province_map);
    EXPECT_EQ(elevation_hash(geo), known.elevation);
    EXPECT_EQ(names_hash(geo), known.names);
    // The geography must carry the parameters it was made from, unchanged.
    EXPECT_EQ(geo.params, known.params);
    expect_sound_geography(geo);
}

using reference_maps::LARGE;
using reference_maps::SMALL;

INSTANTIATE_TEST_SUITE_P(
    Seed1936, KnownMaps,
    testing::Values(KnownMap{"default", MapGenParams{}, 1248, 1103, 164, 11, 0x3bec0ac34107fa07,
                             0xb53946ce5f759cb3, 0x5ae61eac7884b4b9},
                    // Pinned from a build whose worlds on this map give all the known checksums.
                    KnownMap{"small", SMALL, 51, 39, 7, 3, 0xecedc4861e6bbda8, 0xccf2a286682b6d38,
                             0xcb60b2811db918b1},
                    KnownMap{"large", LARGE, 11199, 9990, 1439, 18, 0x393d5b7f3efb9db5,
                             0x2b10acedeab29a70, 0x3723d9da9fed5582}),
    [](const testing::TestParamInfo<KnownMap>& known) { return std::string(known.param.name); });

// Two runs in one process must agree, which would fail if generation kept state from one call to
// the next.
TEST(Generate, DependsOnTheParametersAlone) {
    const geo::Geography first = generate(SMALL);
    const geo::Geography second = generate(SMALL);
    EXPECT_EQ(first.province_map, second.province_map);
    EXPECT_EQ(first.elevation, second.elevation);
    EXPECT_EQ(names_hash(first), names_hash(second));
    expect_sound_geography(first);

    // Only the seed differs here, so an equal province map would mean that the seed has no effect
    // on it.
    MapGenParams other = SMALL;
    other.seed = 1;
    EXPECT_NE(generate(other).province_map, first.province_map);
}

} // namespace
} // namespace sim::mapgen
