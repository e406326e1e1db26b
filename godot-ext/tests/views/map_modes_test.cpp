/*
 * Checks the images from which the map is drawn, on maps small enough to work out by hand.
 * info_images gives one pixel per province in two images of equal size: a colour that depends on
 * the map mode, and four floats with owner, state, flags and occupier. The tests read single
 * pixels through color_at and data_at, mostly on the strip built by TwoCountries, and change the
 * world between drawings. The last test covers the images with one pixel per map cell and the
 * lookup of a province by cell.
 */
#include "small_map.hpp"
#include "views/map.hpp"
#include "views/map_modes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace views {
namespace {

using sim::CountryId;
using sim::ProvinceId;
using testing::Each;
using testing::Eq;

/// The four bytes of colour pixel `i`.
Color color_at(const InfoImages& images, std::size_t i) {
    // Four bytes a pixel. The alpha check makes each colour test also prove that the pixel was
    // drawn, as unused pixels are fully clear.
    const sim::u8* pixel = images.colors.bytes.data() + i * 4;
    EXPECT_EQ(pixel[3], 255);
    return {pixel[0], pixel[1], pixel[2]};
}

/// The four floats of data pixel `i`.
std::array<float, 4> data_at(const InfoImages& images, std::size_t i) {
    std::array<float, 4> data{};
    // Copied rather than cast, since a byte buffer is not an array of floats; 16 is four floats of
    // four bytes.
    std::memcpy(data.data(), images.data.bytes.data() + i * 16, sizeof data);
    return data;
}

/// Two countries on a strip of four land provinces and a sea.
struct TwoCountries : testing::Test {
    // Members are initialised in this order, and the identifiers follow from it: the map first,
    // then red 0 and blue 1, then land 0 to 3 and the sea 4. Some tests use these numbers
    // directly, so a new province belongs at the end.
    SmallMap map;
    CountryId red = map.add_country("Red", {200, 0, 0});
    CountryId blue = map.add_country("Blue", {0, 0, 200});
    std::vector<ProvinceId> land = map.add_row(4, {10, 10}, {20, 0});
    ProvinceId sea = map.add_province({90, 10}, 100, sim::geo::ProvinceKind::Sea);

    // The sea gets neither state nor owner, which makes it the case for zeros in the data pixels.
    TwoCountries() {
        map.add_state({land[0], land[1]});
        map.add_state({land[2], land[3]});
        map.give({land[0], land[1]}, red);
        map.give({land[2], land[3]}, blue);
    }

    // Takes the mode as a plain number and passes it through map_mode, so numbers outside the
    // modes can be drawn too.
    InfoImages draw(i64 mode, i64 selected = -1, std::optional<CountryId> player = {}) const {
        return info_images(map.geo, map.world, map_mode(mode), selected, player);
    }
};

TEST(InfoImages, HaveOneRowPer1024ProvincesAndAtLeastOne) {
    // The counts sit on the edges: none still needs a row, 1024 fill one exactly, and 1025 need a
    // second.
    for (const auto& [count, rows] :
         {std::pair(0U, 1U), std::pair(1024U, 1U), std::pair(1025U, 2U)}) {
        SmallMap map;
        for (sim::u32 i = 0; i < count; ++i) {
            map.add_province({0, 0}, 1, sim::geo::ProvinceKind::Sea);
        }
        const InfoImages images = info_images(map.geo, map.world, MapMode::Political, -1, {});
        EXPECT_EQ(images.colors.format, ImageFormat::RGBA8);
        EXPECT_EQ(images.data.format, ImageFormat::RGBAF);
        for (const Image* image : {&images.colors, &images.data}) {
            EXPECT_EQ(image->width, 1024U);
            EXPECT_EQ(image->height, rows);
            EXPECT_EQ(image->bytes.size(),
                      std::size_t{1024} * rows * bytes_per_pixel(image->format));
        }
        if (count == 0) {
            EXPECT_THAT(images.colors.bytes, Each(Eq(0)));
            EXPECT_THAT(images.data.bytes, Each(Eq(0)));
        }
        if (count == 1025) {
            // Province 1024 opens the second row; the rest of that row stays clear.
            EXPECT_EQ(color_at(images, 1024), SEA_COLOR);
            // Byte 3 of pixel 1025 is its alpha, the first one without a province.
            EXPECT_EQ(images.colors.bytes[1025 * 4 + 3], 0);
        }
    }
}

TEST_F(TwoCountries, DataPixelsCountOwnersAndStatesFromOneAndFlagLandAndTheSelection) {
    const InfoImages images = draw(2, land[1].value);
    // Owner and state are stored plus one, leaving 0 for none: red is 1, its state 1, and the flag
    // 1 means land. The selection adds 2, as the next line shows.
    EXPECT_EQ(data_at(images, 0), (std::array<float, 4>{1, 1, 1, 0}));
    EXPECT_EQ(data_at(images, 1), (std::array<float, 4>{1, 1, 1 + 2, 0}));
    EXPECT_EQ(data_at(images, 3), (std::array<float, 4>{2, 2, 1, 0}));
    EXPECT_EQ(data_at(images, sea.value), (std::array<float, 4>{0, 0, 0, 0}));
    // A sea province can be selected as well; without the land flag the sum is just 2.
    EXPECT_EQ(data_at(draw(2, sea.value), sea.value)[2], 2);
}

TEST_F(TwoCountries, OnlyThePoliticalModeShowsOccupation) {
    map.world.provinces[land[1]].controller = blue; // occupied
    map.world.provinces[sea].controller = blue;     // unowned, yet controlled
    // Blue's {0, 0, 200} packs to 200 × 65536 = 13107200. Packed colours stay below 2^24, so a
    // float holds them exactly.
    const float blue_packed = 200 * 65536;
    const InfoImages political = draw(0);
    EXPECT_EQ(data_at(political, land[0].value), (std::array<float, 4>{1, 1, 1, 0}));
    // Land 1 plus occupied 4 makes 5; the owner stays red while the last float carries the colour
    // of the controller, blue.
    EXPECT_EQ(data_at(political, land[1].value), (std::array<float, 4>{1, 1, 1 + 4, blue_packed}));
    EXPECT_EQ(data_at(political, sea.value), (std::array<float, 4>{0, 0, 4, blue_packed}));
    // Elsewhere both the flag and the packed colour must go, or the occupation would show through.
    for (const i64 mode : {1, 2, 3, 4, 5}) {
        const InfoImages other = draw(mode);
        EXPECT_EQ(data_at(other, land[1].value), (std::array<float, 4>{1, 1, 1, 0})) << mode;
        EXPECT_EQ(data_at(other, sea.value), (std::array<float, 4>{0, 0, 0, 0})) << mode;
    }
}

TEST_F(TwoCountries, ModesOutsideTheSixDrawThePoliticalMap) {
    map.world.provinces[land[1]].controller = blue;
    // With a selection, so that the comparison of the data bytes below covers its flag as well.
    const InfoImages political = draw(0, land[2].value);
    EXPECT_EQ(color_at(political, land[0].value), (Color{200, 0, 0}));
    EXPECT_EQ(color_at(political, land[3].value), (Color{0, 0, 200}));
    EXPECT_EQ(color_at(political, sea.value), SEA_COLOR);
    for (const i64 mode : {i64{-1}, i64{6}, std::numeric_limits<i64>::min()}) {
        const InfoImages other = draw(mode, land[2].value);
        EXPECT_EQ(other.colors.bytes, political.colors.bytes) << mode;
        EXPECT_EQ(other.data.bytes, political.data.bytes) << mode;
    }
    // Resets the whole province, controller included, so no country is left to take a colour from.
    map.world.provinces[land[0]] = {};
    EXPECT_EQ(color_at(draw(0), land[0].value), UNOWNED_COLOR);
}

TEST_F(TwoCountries, StatesAndTerrainColourByTheMap) {
    // land[2] lies in the second state, whose identifier is 1.
    EXPECT_EQ(color_at(draw(1), land[2].value), state_color(sim::StateId{1}));
    EXPECT_EQ(color_at(draw(1), sea.value), SEA_COLOR);
    map.geo.provinces[land[0]].terrain = sim::geo::Terrain::Desert;
    EXPECT_EQ(color_at(draw(2), land[0].value), (Color{220, 200, 140}));
}

TEST_F(TwoCountries, PopulationIsScaledBetweenTheThinnestAndTheDensestLand) {
    for (const ProvinceId province : land) {
        // With equal density everywhere the scale has no width, and a plain division by it would
        // be 0 / 0. The lowest colour is expected instead.
        map.world.provinces[province].population = 5000; // 50 a cell everywhere
    }
    for (const ProvinceId province : land) {
        EXPECT_EQ(color_at(draw(3), province.value), ramp(0));
    }
    map.world.provinces[land[0]].population = 0;       // below one a cell counts as one
    map.world.provinces[land[3]].population = 1000000; // 10 000 a cell
    const InfoImages images = draw(3);
    EXPECT_EQ(color_at(images, land[0].value), ramp(0));
    // The scale is logarithmic. The thinnest land counts as 1 a cell, whose logarithm is 0, so 50
    // a cell lands at 3.91 / 9.21, about 0.42.
    EXPECT_EQ(color_at(images, land[1].value),
              ramp(static_cast<float>(std::log(50.0) / std::log(10000.0))));
    EXPECT_EQ(color_at(images, land[3].value), ramp(1));
    EXPECT_EQ(color_at(images, sea.value), SEA_COLOR);
}

TEST_F(TwoCountries, IndustryIsScaledToTheBusiestState) {
    // Without a factory anywhere there is no busiest state to divide by, so a colour of its own is
    // used.
    EXPECT_EQ(color_at(draw(4), land[0].value), NO_FACTORIES_COLOR);
    map.world.states[sim::StateId{0}].civilian_factories = 1;
    map.world.states[sim::StateId{1}].civilian_factories = 2;
    // Both kinds count: state 1 has 2 + 2 = 4 factories and sets the top, state 0 has 1 of 4, or
    // 0.25.
    map.world.states[sim::StateId{1}].military_factories = 2;
    const InfoImages images = draw(4);
    EXPECT_EQ(color_at(images, land[0].value), ramp(0.25F));
    EXPECT_EQ(color_at(images, land[3].value), ramp(1));
    EXPECT_EQ(color_at(images, sea.value), SEA_COLOR);
}

TEST_F(TwoCountries, SupplyShowsOnlyWhatThePlayerControlsOrAllControlledLandWithoutOne) {
    map.world.supply[land[0]] = 0;
    map.world.supply[land[3]] = 500;
    // Only the controller is taken away, so the grey-out below follows control and not ownership.
    map.world.provinces[land[2]].controller.reset();
    const InfoImages nobody = draw(5);
    EXPECT_EQ(color_at(nobody, land[0].value), supply_color(0));
    EXPECT_EQ(color_at(nobody, land[2].value), UNSEEN_SUPPLY_COLOR);
    EXPECT_EQ(color_at(nobody, land[3].value), supply_color(500));
    EXPECT_EQ(color_at(nobody, sea.value), SEA_COLOR);
    // Blue's land, still coloured by its supply a moment ago, is now unseen, though its supply has
    // not changed.
    const InfoImages reds = draw(5, -1, red);
    EXPECT_EQ(color_at(reds, land[0].value), supply_color(0));
    EXPECT_EQ(color_at(reds, land[3].value), UNSEEN_SUPPLY_COLOR);
}

TEST(MapImages, CoverEveryCellAndProvinceAtAnswersOutsideWithMinusOne) {
    SmallMap map;
    map.geo.width = 3;
    map.geo.height = 2;
    // Row by row, three cells each. 16777216 is 2^24, up to which a float represents every whole
    // number exactly.
    map.geo.province_map = {ProvinceId{0}, ProvinceId{1}, ProvinceId{1},
                            ProvinceId{2}, ProvinceId{2}, ProvinceId{16777216}};
    map.geo.elevation = {0, 127, 128, 255, 3, 4};
    const Image provinces = province_map_image(map.geo);
    EXPECT_EQ(provinces.format, ImageFormat::RF);
    EXPECT_EQ(provinces.width, 3U);
    EXPECT_EQ(provinces.height, 2U);
    // Six cells of four bytes; fatal, as the next check reads bytes 4 to 7, the second cell.
    ASSERT_EQ(provinces.bytes.size(), 24U);
    EXPECT_EQ(std::vector<sim::u8>(provinces.bytes.begin() + 4, provinces.bytes.begin() + 8),
              (std::vector<sim::u8>{0x00, 0x00, 0x80, 0x3F})); // 1.0F, little-endian
    const Image elevation = elevation_image(map.geo);
    EXPECT_EQ(elevation.format, ImageFormat::L8);
    EXPECT_EQ(elevation.bytes, map.geo.elevation);

    EXPECT_EQ(province_at(map.geo, 0, 0), 0);
    EXPECT_EQ(province_at(map.geo, 2, 1), 16777216);
    // The point (3, 0) would fall on index 3, a real cell of the next row, so each coordinate
    // needs its own check. The extreme values catch narrowing: cut to 32 bits, the smallest i64
    // becomes 0 and (0, 1) would answer 2.
    for (const auto& [x, y] : {std::pair<i64, i64>(-1, 0),
                               {0, -1},
                               {3, 0},
                               {0, 2},
                               {std::numeric_limits<i64>::max(), 0},
                               {std::numeric_limits<i64>::min(), 1}}) {
        EXPECT_EQ(province_at(map.geo, x, y), -1) << x << ", " << y;
    }
}

} // namespace
} // namespace views
