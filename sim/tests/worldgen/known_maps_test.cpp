// A loaded save regenerates its map, so a new game comes out the same to the bit in every build.

#include "game/simulation.hpp"
#include "support/fnv1a.hpp"

#include <gtest/gtest.h>

#include <string>

namespace sim::mapgen {
namespace {

// The cases fill this by position and the four hashes share a type, so two swapped values would
// still compile and show up only as failed comparisons.
struct KnownMap {
    const char* name;
    MapGenParams params;
    // FNV-1a hashes
    u64 province_map; ///< of the provinces as little-endian u32s
    u64 elevation;
    u64 names;    ///< of every province name and then every state name, each ended by a line feed
    u64 checksum; ///< of the world on its first day
};

// Shifting the bytes out lowest first makes the hash independent of the machine's own byte order:
// province 258 adds the bytes 2, 1, 0, 0. The cast keeps the low eight bits of each shifted value.
u64 hash_of_province_map(const geo::Geography& geo) {
    std::string bytes;
    for (const ProvinceId province : geo.province_map) {
        for (u32 shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>(province.value >> shift);
        }
    }
    return fnv1a(bytes);
}

// The line feeds keep the borders between names in the hash: "ab", "c" and "a", "bc" would
// otherwise give the same text. Provinces and states go in by stored order, so a reordering
// changes the hash too.
u64 hash_of_names(const geo::Geography& geo) {
    std::string text;
    for (const geo::ProvinceGeo& province : geo.provinces) {
        text += province.name + '\n';
    }
    for (const geo::StateGeo& state : geo.states) {
        text += state.name + '\n';
    }
    return fnv1a(text);
}

class KnownMaps : public testing::TestWithParam<KnownMap> {};

// Builds a whole game, not just its map, so the checksum also covers what is set up on top of the
// geography. The expectations do not stop at the first failure: if the map hashes hold and only
// the checksum differs, the change lies outside the three hashed parts.
TEST_P(KnownMaps, ComeOutTheSameToTheBit) {
    const KnownMap& known = GetParam();
    const sim::Simulation game = sim::Simulation::create(known.params);
    // A view of the stored bytes without a copy, valid only while game lives. The length is the
    // number of elements, which equals the number of bytes only for elements of one byte.
    const std::string_view elevation(reinterpret_cast<const char*>(game.geo.elevation.data()),
                                     game.geo.elevation.size());
    EXPECT_EQ(hash_of_province_map(game.geo), known.province_map);
    EXPECT_EQ(fnv1a(elevation), known.elevation);
    EXPECT_EQ(hash_of_names(game.geo), known.names);
    EXPECT_EQ(game.checksum(), known.checksum);
}

// The empty braces take every default of MapGenParams. The other two maps name only the fields
// they set, and the rest, the seed among them, keep their defaults, so changing a default can
// change these hashes.
INSTANTIATE_TEST_SUITE_P(Seed1936, KnownMaps,
                         testing::Values(KnownMap{"default",
                                                  {},
                                                  0x3bec0ac34107fa07,
                                                  0xb53946ce5f759cb3,
                                                  0x5ae61eac7884b4b9,
                                                  0xb5a3f0f1570921ef},
                                         KnownMap{"large",
                                                  {.width = 4800,
                                                   .height = 2400,
                                                   .land_provinces = 10'000,
                                                   .sea_provinces = 1'200,
                                                   .countries = 200},
                                                  0x393d5b7f3efb9db5,
                                                  0x2b10acedeab29a70,
                                                  0x3723d9da9fed5582,
                                                  0xe7d6ed0d3ea37108},
                                         KnownMap{"small",
                                                  {.width = 200,
                                                   .height = 100,
                                                   .land_provinces = 40,
                                                   .sea_provinces = 10,
                                                   .countries = 4},
                                                  0xecedc4861e6bbda8,
                                                  0xccf2a286682b6d38,
                                                  0xcb60b2811db918b1,
                                                  0xe43fcd20d61d2b7e}),
                         [](const testing::TestParamInfo<KnownMap>& map) {
                             // The name becomes the last part of the test's name, so it must be
                             // unique here and hold only letters, digits and underscores.
                             return std::string(map.param.name);
                         });

} // namespace
} // namespace sim::mapgen
