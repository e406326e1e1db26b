#include "small_map.hpp"
#include "views/labels.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace views {
namespace {

using sim::CountryId;
using sim::ProvinceId;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

auto labelled(const std::string& text) {
    return Field(&CountryLabel::text, text);
}

TEST(CountryLabels, NeedARegionOfAtLeast300CellsOwnedByALivingCountry) {
    SmallMap map;
    const CountryId small = map.add_country("Small");
    const CountryId large = map.add_country("Large");
    const CountryId dead = map.add_country("Dead");
    const CountryId occupier = map.add_country("Occupier");
    const std::vector<ProvinceId> row = map.add_row(8, {0, 0}, {20, 0}, 100);
    map.geo.provinces[row[2]].area = 99;
    map.give({row[0], row[1], row[2]}, small); // 299 cells
    map.give({row[3], row[4], row[5]}, large); // 300 cells
    map.give({row[6], row[7]}, dead);
    map.world.countries[dead].alive = false;
    map.geo.provinces[row[7]].area = 1000;
    // Control without ownership counts for nothing, ownership under occupation still counts.
    for (const ProvinceId province : {row[3], row[6], row[7]}) {
        map.world.provinces[province].controller = occupier;
    }
    EXPECT_THAT(country_labels(map.geo, map.world), ElementsAre(labelled("Large")));
    map.geo.provinces[row[2]].area = 100;
    EXPECT_THAT(country_labels(map.geo, map.world),
                ElementsAre(labelled("Small"), labelled("Large")));
    EXPECT_THAT(country_labels(SmallMap{}.geo, SmallMap{}.world), IsEmpty());
}

TEST(CountryLabels, GoOnTheLargestRegionAndOnTheFirstOfEqualOnes) {
    SmallMap map;
    const CountryId country = map.add_country("Split");
    const std::vector<ProvinceId> west = map.add_row(3, {0, 0}, {20, 0}, 200);
    const std::vector<ProvinceId> east = map.add_row(3, {400, 100}, {20, 0}, 200);
    map.give({west[0], west[1], west[2], east[0], east[1], east[2]}, country);
    ASSERT_THAT(country_labels(map.geo, map.world), ElementsAre(labelled("Split")));
    EXPECT_FLOAT_EQ(country_labels(map.geo, map.world)[0].origin.x, 20);
    map.geo.provinces[east[2]].area = 201;
    EXPECT_FLOAT_EQ(country_labels(map.geo, map.world)[0].origin.y, 100);
}

TEST(CountryLabels, FollowTheLongAxisWithinTheirLimits) {
    SmallMap map;
    const CountryId across = map.add_country("Across");
    const CountryId upright = map.add_country("Upright");
    const CountryId short_ = map.add_country("Short");
    const std::vector<ProvinceId> row = map.add_row(6, {0, 0}, {30, 3}, 100);
    const std::vector<ProvinceId> column = map.add_row(6, {500, 0}, {0, 30}, 100);
    const std::vector<ProvinceId> three = map.add_row(3, {900, 0}, {30, 10}, 200);
    map.give(row, across);
    map.give(column, upright);
    map.give(three, short_);
    const std::vector<CountryLabel> labels = country_labels(map.geo, map.world);
    ASSERT_EQ(labels.size(), 3U);
    EXPECT_NEAR(labels[0].angle, std::atan(0.1), 1e-12);
    EXPECT_EQ(labels[1].angle, 1.05);
    // Turned less than its axis, the upright region rises along u by cot 1.05: more than allowed.
    EXPECT_FLOAT_EQ(labels[1].curve[1], 0.4F);
    // Fewer than four provinces get a straight baseline through the centre.
    EXPECT_EQ(labels[2].curve, (std::array<float, 3>{0, 0, 0}));
    EXPECT_FLOAT_EQ(labels[2].origin.x, 930);
    EXPECT_FLOAT_EQ(labels[2].origin.y, 10);
    // The span is 0.8 of the region's length, half a province's side beyond the outer centres,
    // and centred on the middle of the region.
    EXPECT_NEAR(labels[0].u_to - labels[0].u_from, 0.8 * (5 * std::hypot(30.0, 3.0) + 10), 1e-9);
    EXPECT_NEAR(labels[0].u_from + labels[0].u_to, 0, 1e-9);
}

TEST(CountryLabels, BendNoMoreThanAThirdOfTheirThickness) {
    SmallMap map;
    const CountryId arc = map.add_country("A");
    // A steep arch: without the limit the baseline would leave the region at both ends.
    std::vector<ProvinceId> provinces;
    for (const float x : {-80.0F, -40.0F, 0.0F, 40.0F, 80.0F}) {
        provinces.push_back(map.add_province({x, x * x / 80}, 100));
        if (provinces.size() > 1) {
            map.connect(provinces[provinces.size() - 2], provinces.back());
        }
    }
    map.give(provinces, arc);
    const std::vector<CountryLabel> labels = country_labels(map.geo, map.world);
    ASSERT_EQ(labels.size(), 1U);
    const CountryLabel& label = labels[0];
    EXPECT_EQ(label.angle, 0);
    const double length = (label.u_to - label.u_from) / 0.8;
    const double thickness = label.font_size / 0.45; // a one-letter name is sized by thickness
    const double half = 0.4 * length;
    EXPECT_NEAR(std::abs(static_cast<double>(label.curve[0])) * half * half, thickness / 3, 1e-4);
    EXPECT_GT(label.curve[0], 0); // keeps its sign
    EXPECT_NEAR(label.curve[1], 0, 1e-9);
    EXPECT_FLOAT_EQ(label.curve[2], static_cast<float>(-thickness / 4)); // was −40
}

TEST(CountryLabels, SizeTheTextByItsLengthTheThicknessAndTheFixedBounds) {
    SmallMap map;
    const std::vector<ProvinceId> row = map.add_row(4, {0, 0}, {100, 0}, 10000); // 400 × 100
    const CountryId country = map.add_country("");
    map.give(row, country);
    const auto size_of = [&](std::string name) {
        map.world.countries[country].name = std::move(name);
        return country_labels(map.geo, map.world).at(0).font_size;
    };
    EXPECT_DOUBLE_EQ(size_of(""), 45); // no name counts as one letter: 0.45 of the thickness
    EXPECT_DOUBLE_EQ(size_of("Twelve chars"), 320 / (12 * 1.1));
    EXPECT_DOUBLE_EQ(size_of("Ærøskøbing"), 320 / (10 * 1.1)); // letters, not bytes
    EXPECT_DOUBLE_EQ(size_of(std::string(100, 'x')), 6);
    for (const ProvinceId province : row) {
        map.geo.provinces[province].area = 1000000;
    }
    EXPECT_DOUBLE_EQ(size_of("Big"), 90);
}

} // namespace
} // namespace views
