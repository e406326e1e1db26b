/*
 * Checks a generated geography for the rules that the rest can rely on, and hashes its province
 * map so that two maps can be compared by one number. The check goes from the cells to the
 * provinces and then to the states, and compares each link from both ends. Sizes and positions are
 * asserted first, since the later steps index by them.
 */
#include "geography_checks.hpp"

#include "support/fnv1a.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace sim::mapgen {

namespace {

// Looks for a neighbouring pair that does not rise, so a duplicate such as 3, 3 fails too. An
// empty list passes. The binary searches below need this order.
bool is_strictly_ascending(const auto& ids) {
    return std::ranges::adjacent_find(ids, std::greater_equal{}) == ids.end();
}

} // namespace

// A failed ASSERT leaves this function only, not the test that called it; an EXPECT goes on to the
// next check.
void expect_sound_geography(const geo::Geography& geo) {
    // The width is widened before the product, which could overflow in a narrower type.
    ASSERT_EQ(geo.province_map.size(), std::size_t{geo.width} * geo.height);
    ASSERT_EQ(geo.elevation.size(), geo.province_map.size());
    ASSERT_FALSE(geo.provinces.empty());

    // Counts the cells of each province afresh from the map, to be held against the area that the
    // province states.
    IdList<ProvinceId, u32> cells(geo.provinces.size());
    for (std::size_t cell = 0; cell < geo.province_map.size(); ++cell) {
        const geo::ProvinceGeo& province = geo.provinces[geo.province_map[cell]];
        ++cells[province.id];
        ASSERT_EQ(geo.elevation[cell] >= 128, province.is_land()) << "cell " << cell;
    }

    u32 landmass_seen = 0;
    for (const geo::ProvinceGeo& province : geo.provinces) {
        SCOPED_TRACE(province.id.value);
        // Identifiers are positions: the province found under an identifier must carry it.
        ASSERT_EQ(geo.provinces[province.id].id, province.id);
        EXPECT_EQ(province.area, cells[province.id]);
        EXPECT_GE(province.area, 1U);
        EXPECT_TRUE(is_strictly_ascending(province.neighbors));
        bool sea_neighbor = false;
        for (const ProvinceId neighbor : province.neighbors) {
            EXPECT_NE(neighbor, province.id);
            // Borders go both ways, so this province must be in its neighbour's list as well.
            EXPECT_TRUE(std::ranges::binary_search(geo.provinces[neighbor].neighbors, province.id));
            sea_neighbor |= !geo.provinces[neighbor].is_land();
        }
        const bool sea = province.kind == geo::ProvinceKind::Sea;
        EXPECT_EQ(sea, province.terrain == geo::Terrain::Ocean);
        // Land has a landmass and a state, sea has neither. The code after the check for sea reads
        // both.
        EXPECT_EQ(sea, !province.landmass.has_value());
        EXPECT_EQ(sea, !province.state.has_value());
        EXPECT_EQ(province.coastal, !sea && sea_neighbor);
        if (sea) {
            continue;
        }
        // Landmasses are numbered by their lowest province, and land neighbours share one.
        EXPECT_LE(*province.landmass, landmass_seen);
        // Holds the count of landmasses met so far. After landmasses 0 and 1 it is 2, so the next
        // province may belong to 0, 1 or a new 2, but a 3 would leave a gap.
        landmass_seen = std::max(landmass_seen, *province.landmass + 1);
        for (const ProvinceId neighbor : province.neighbors) {
            if (geo.provinces[neighbor].is_land()) {
                EXPECT_EQ(geo.provinces[neighbor].landmass, province.landmass);
            }
        }
        const geo::StateGeo& state = geo.states[*province.state];
        // With the check from the states' side further down, this puts each land province in its
        // own state's list and in no other.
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
            // A landmass left behind may not come back: in the order 0, 1, 0 the last state fails.
            finished_landmasses.insert(previous_landmass);
            previous_landmass = state.landmass;
        }
        EXPECT_FALSE(finished_landmasses.contains(state.landmass));
    }
}

// Writes each identifier as four bytes, the lowest first, so the hash does not depend on the byte
// order of the machine. Province 258 becomes 2, 1, 0, 0.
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

} // namespace sim::mapgen
