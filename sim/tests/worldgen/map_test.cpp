#include "support/fnv1a.hpp"
#include "worldgen/mapgen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <string>
#include <string_view>

namespace sim::mapgen {
namespace {

/// The province map as little-endian 32-bit numbers.
u64 province_map_hash(const geo::Geography& geo) {
    std::string bytes;
    bytes.reserve(geo.province_map.size() * 4);
    for (const ProvinceId province : geo.province_map) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((province.value >> shift) & 0xFFU));
        }
    }
    return fnv1a(bytes);
}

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

std::size_t land_count(const geo::Geography& geo) {
    return static_cast<std::size_t>(std::ranges::distance(geo.land_provinces()));
}

bool is_strictly_ascending(const auto& ids) {
    return std::ranges::adjacent_find(ids, std::greater_equal{}) == ids.end();
}

/// What a map must be for the rules to rely on it.
void expect_sound(const geo::Geography& geo) {
    ASSERT_EQ(geo.province_map.size(), std::size_t{geo.width} * geo.height);
    ASSERT_EQ(geo.elevation.size(), geo.province_map.size());
    ASSERT_FALSE(geo.provinces.empty());

    IdList<ProvinceId, u32> cells(geo.provinces.size());
    for (std::size_t cell = 0; cell < geo.province_map.size(); ++cell) {
        const geo::ProvinceGeo& province = geo.provinces[geo.province_map[cell]];
        ++cells[province.id];
        ASSERT_EQ(geo.elevation[cell] >= 128, province.is_land()) << "cell " << cell;
    }

    u32 landmass_seen = 0;
    for (const geo::ProvinceGeo& province : geo.provinces) {
        SCOPED_TRACE(province.id.value);
        ASSERT_EQ(geo.provinces[province.id].id, province.id);
        EXPECT_EQ(province.area, cells[province.id]);
        EXPECT_GE(province.area, 1U);
        EXPECT_TRUE(is_strictly_ascending(province.neighbors));
        bool sea_neighbor = false;
        for (const ProvinceId neighbor : province.neighbors) {
            EXPECT_NE(neighbor, province.id);
            EXPECT_TRUE(std::ranges::binary_search(geo.provinces[neighbor].neighbors, province.id));
            sea_neighbor |= !geo.provinces[neighbor].is_land();
        }
        const bool sea = province.kind == geo::ProvinceKind::Sea;
        EXPECT_EQ(sea, province.terrain == geo::Terrain::Ocean);
        EXPECT_EQ(sea, !province.landmass.has_value());
        EXPECT_EQ(sea, !province.state.has_value());
        EXPECT_EQ(province.coastal, !sea && sea_neighbor);
        if (sea) {
            continue;
        }
        // Landmasses are numbered by their lowest province, and land neighbours share one.
        EXPECT_LE(*province.landmass, landmass_seen);
        landmass_seen = std::max(landmass_seen, *province.landmass + 1);
        for (const ProvinceId neighbor : province.neighbors) {
            if (geo.provinces[neighbor].is_land()) {
                EXPECT_EQ(geo.provinces[neighbor].landmass, province.landmass);
            }
        }
        const geo::StateGeo& state = geo.states[*province.state];
        EXPECT_TRUE(std::ranges::binary_search(state.provinces, province.id));
        EXPECT_EQ(state.landmass, *province.landmass);
    }
    EXPECT_EQ(landmass_seen, geo.landmasses);

    u32 previous_landmass = 0;
    std::set<u32> finished_landmasses;
    for (const geo::StateGeo& state : geo.states) {
        SCOPED_TRACE(state.id.value);
        ASSERT_EQ(geo.states[state.id].id, state.id);
        ASSERT_FALSE(state.provinces.empty());
        EXPECT_TRUE(is_strictly_ascending(state.provinces));
        EXPECT_TRUE(is_strictly_ascending(state.neighbors));
        EXPECT_TRUE(std::ranges::binary_search(state.provinces, state.seat));
        for (const ProvinceId province : state.provinces) {
            EXPECT_EQ(geo.provinces[province].state, state.id);
        }
        for (const StateId neighbor : state.neighbors) {
            EXPECT_NE(neighbor, state.id);
            EXPECT_TRUE(std::ranges::binary_search(geo.states[neighbor].neighbors, state.id));
        }
        // The states of a landmass come one after the other, landmass by landmass.
        if (state.landmass != previous_landmass) {
            EXPECT_GT(state.landmass, previous_landmass);
            finished_landmasses.insert(previous_landmass);
            previous_landmass = state.landmass;
        }
        EXPECT_FALSE(finished_landmasses.contains(state.landmass));
    }
}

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
    EXPECT_EQ(geo.params, known.params);
    expect_sound(geo);
}

constexpr MapGenParams SMALL{
    .width = 200, .height = 100, .land_provinces = 40, .sea_provinces = 10, .countries = 4};
constexpr MapGenParams LARGE{.width = 4800,
                             .height = 2400,
                             .land_provinces = 10000,
                             .sea_provinces = 1200,
                             .countries = 200};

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

TEST(Generate, DependsOnTheParametersAlone) {
    const geo::Geography first = generate(SMALL);
    const geo::Geography second = generate(SMALL);
    EXPECT_EQ(first.province_map, second.province_map);
    EXPECT_EQ(first.elevation, second.elevation);
    EXPECT_EQ(names_hash(first), names_hash(second));
    expect_sound(first);

    MapGenParams other = SMALL;
    other.seed = 1;
    EXPECT_NE(generate(other).province_map, first.province_map);
}

} // namespace
} // namespace sim::mapgen
