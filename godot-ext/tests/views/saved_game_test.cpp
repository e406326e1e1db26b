// The views of one saved game, twenty days after hundreds of orders of every kind, a fifth of
// them invalid, against the figures of a build known to be right.

#include "game/simulation.hpp"
#include "support/fnv1a.hpp"
#include "support/text.hpp"
#include "views/labels.hpp"
#include "views/map.hpp"
#include "views/map_modes.hpp"
#include "views/markers.hpp"
#include "views/stacks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <memory>

namespace views {
namespace {

using sim::CountryId;
using sim::u64;
using sim::geo::Point;
using testing::ElementsAre;

// Loads the game once for the whole suite, and the tests share it. They reach it through const
// references, so none can change what the next one sees and their order does not matter.
class SavedGame : public testing::Test {
protected:
    static void SetUpTestSuite() {
        auto saved = sim::save::SaveGame::read(SAVED_GAME);
        // Fatal, because the lines after it move out of the result; the message carries the
        // reader's own error text.
        ASSERT_TRUE(saved) << saved.error().text();
        auto game =
            sim::sim::Simulation::from_save(std::move(*saved), sim::content::Content::base());
        ASSERT_TRUE(game) << game.error().text();
        game_ = std::make_unique<sim::sim::Simulation>(std::move(*game));
    }

    // Frees the game when the suite ends instead of at the destruction of static objects.
    static void TearDownTestSuite() { game_.reset(); }

    static const sim::geo::Geography& geo() { return game_->geo; }
    static const sim::world::WorldState& world() { return game_->world; }

    // Hashes the pixel bytes alone. Format and size are not part of it, so tests that care about
    // them compare them separately.
    static u64 hash(const Image& image) {
        return sim::fnv1a({reinterpret_cast<const char*>(image.bytes.data()), image.bytes.size()});
    }

private:
    // Null until SetUpTestSuite has succeeded; the accessors dereference it without a check.
    static inline std::unique_ptr<sim::sim::Simulation> game_;
};

TEST_F(SavedGame, MapImages) {
    const Image provinces = province_map_image(geo());
    EXPECT_EQ(provinces.format, ImageFormat::RF);
    EXPECT_EQ(provinces.width, 1600U);
    EXPECT_EQ(provinces.height, 800U);
    EXPECT_EQ(hash(provinces), 0x4ccb33453b1d151cU);
    EXPECT_EQ(hash(elevation_image(geo())), 0x8b7c38fe97828530U);
    EXPECT_EQ(province_at(geo(), 0, 0), 1099);
    EXPECT_EQ(province_at(geo(), 194, 97), 74);
    // The last cell of a 1600 × 800 map; one column further must answer -1.
    EXPECT_EQ(province_at(geo(), 1599, 799), 1241);
    EXPECT_EQ(province_at(geo(), 1600, 799), -1);
}

TEST_F(SavedGame, InfoImagesOfEveryMode) {
    struct Case {
        i64 mode;
        i64 selected;
        i64 player;
        u64 colors;
        u64 data;
    };
    // The hashes can be read against each other. Mode -1 has the colours of mode 0, as it draws
    // the political map, but other data, having no selection. Modes 1 to 5 with the same selection
    // share one data hash, since only the political mode adds occupation. Mode 5 without a player
    // shows more supply, hence its different colours.
    const auto cases = std::to_array<Case>({
        {0, 5, 2, 0x298397775d0ba296, 0x4d6047a92c0d36eb},
        {-1, -1, -1, 0x298397775d0ba296, 0x7b641bc3b374e5c6},
        {1, 5, 2, 0xc05f1946bee3d376, 0x66c975a9cf488c8a},
        {2, 5, 2, 0xecbe0dc5cc0313a4, 0x66c975a9cf488c8a},
        {3, 5, 2, 0x277929972158d8e5, 0x66c975a9cf488c8a},
        {4, 5, 2, 0x5089ded97bae476d, 0x66c975a9cf488c8a},
        {5, 5, 2, 0x37e79a0de8155856, 0x66c975a9cf488c8a},
        {5, -1, -1, 0x0e6d97132fcc8538, 0xd7cbef6909cc1c83},
    });
    for (const auto& each : cases) {
        // A negative number means no player, which must become an empty optional and not a
        // country.
        const std::optional<CountryId> player =
            each.player < 0 ? std::nullopt : std::optional(CountryId::from(each.player));
        const InfoImages images =
            info_images(geo(), world(), map_mode(each.mode), each.selected, player);
        // Two rows hold from 1025 to 2048 provinces.
        EXPECT_EQ(images.colors.height, 2U);
        EXPECT_EQ(hash(images.colors), each.colors) << "mode " << each.mode;
        EXPECT_EQ(hash(images.data), each.data) << "mode " << each.mode;
    }
}

TEST_F(SavedGame, CountryLabels) {
    const std::vector<CountryLabel> labels = country_labels(geo(), world());
    // Fatal, as the loop indexes the labels; the count covers all 23, the figures below the first
    // three.
    ASSERT_EQ(labels.size(), 23U);
    struct Expected {
        const char* text;
        Point origin;
        double angle;
        std::array<float, 3> curve;
        double u_from;
        double u_to;
        // These three are sized by their length: Chagathor spans 35.973 + 40.823 = 76.796, and
        // 76.796 / (9 letters × 1.1) = 7.757.
        double font_size;
    };
    const auto expected = std::to_array<Expected>({
        {"Velara",
         {1229.9874267578125F, 127.43907165527344F},
         0.2348490548083731,
         {-0.00398021237924695F, -0.12294092029333115F, 17.307323455810547F},
         -133.9151110563194,
         90.00178730086903,
         33.92680278139218},
        {"Kaland",
         {160.72817993164062F, 158.19863891601562F},
         -1.05,
         {0.0036640772596001625F, -0.3224765956401825F, -17.016815185546875F},
         -104.7405736239178,
         113.72212412343713,
         33.100408749599225},
        {"Chagathor",
         {699.5313110351562F, 692.3245239257812F},
         0.41886937576072936,
         {-0.009923665784299374F, 0.030520053580403328F, 6.6666717529296875F},
         -35.973204901706055,
         40.82310472029987,
         7.75720299212181},
    });
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CountryLabel& label = labels[i];
        EXPECT_EQ(label.text, expected[i].text);
        // Compared exactly, unlike the figures after it, which allow for tiny differences in the
        // floating-point arithmetic: 1e-6 for the float curve and 1e-9 for the doubles.
        EXPECT_EQ(label.origin, expected[i].origin) << label.text;
        EXPECT_NEAR(label.angle, expected[i].angle, 1e-9) << label.text;
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(label.curve[k], expected[i].curve[k], 1e-6) << label.text;
        }
        EXPECT_NEAR(label.u_from, expected[i].u_from, 1e-9) << label.text;
        EXPECT_NEAR(label.u_to, expected[i].u_to, 1e-9) << label.text;
        EXPECT_NEAR(label.font_size, expected[i].font_size, 1e-9) << label.text;
    }
}

/// Every figure of every stack, positions to the bit.
u64 digest(const std::vector<UnitStack>& stacks) {
    // Everything is written into one text and hashed. The spaces keep neighbouring numbers apart,
    // so 1 and 23 do not read like 12 and 3. The order of stacks, divisions and path points counts
    // too: the same stacks in another order give another digest.
    std::string text;
    const auto point = [&](Point at) {
        // Writes the bits of each coordinate as a whole number, so no decimal rounding can hide a
        // small change.
        text += sim::concat(std::bit_cast<sim::u32>(at.x), ' ', std::bit_cast<sim::u32>(at.y), ' ');
    };
    for (const UnitStack& stack : stacks) {
        text += sim::concat(stack.owner.value, ' ', stack.province, ' ');
        for (const sim::DivisionId id : stack.ids) {
            text += sim::concat(id.value, ' ');
        }
        point(stack.pos);
        text += stack.moving ? "moving " : "";
        for (const Point step : stack.path) {
            point(step);
        }
        // The line break ends a stack, so a path of any length cannot run into the next stack.
        text += sim::concat(stack.organization, ' ', stack.strength, ' ', stack.supply, ' ',
                            static_cast<int>(stack.kind), '\n');
    }
    return sim::fnv1a(text);
}

TEST_F(SavedGame, UnitStacks) {
    const sim::content::Content& content = *sim::content::Content::base();
    // One stack per owner and place, by province here and by state further down. The first stack
    // is spelled out to make a failure readable; the digest covers the rest.
    const std::vector<UnitStack> by_province = unit_stacks(geo(), content, world(), false);
    ASSERT_EQ(by_province.size(), 232U);
    const UnitStack& first = by_province[0];
    EXPECT_EQ(first.owner, CountryId{10});
    EXPECT_EQ(first.province, 0);
    EXPECT_THAT(first.ids, ElementsAre(sim::DivisionId{255}));
    EXPECT_TRUE(first.moving);
    EXPECT_THAT(first.path, ElementsAre(Point{992.4559326171875F, 42.53849411010742F},
                                        Point{1026.12841796875F, 55.49082565307617F},
                                        Point{1068.2061767578125F, 61.17335891723633F},
                                        Point{1090.3516845703125F, 54.1223258972168F}));
    EXPECT_EQ(digest(by_province), 0xa5fc99c9abf24129U);

    const std::vector<UnitStack> by_state = unit_stacks(geo(), content, world(), true);
    // Grouping by state merges the 232 stacks into 110.
    ASSERT_EQ(by_state.size(), 110U);
    // By state this field holds a negative number, so it cannot be taken for a province, whose
    // numbers start at 0.
    EXPECT_EQ(by_state[0].province, -48);
    // Division 255, alone in its stack by province, now shares one with two others.
    EXPECT_THAT(by_state[0].ids,
                ElementsAre(sim::DivisionId{245}, sim::DivisionId{251}, sim::DivisionId{255}));
    EXPECT_EQ(by_state[0].pos, (Point{965.0618896484375F, 54.373252868652344F}));
    EXPECT_EQ(by_state[0].organization, 620U);
    EXPECT_EQ(digest(by_state), 0xddbfb8d957787c77U);
}

TEST_F(SavedGame, BattleMarkersAndCapitals) {
    // Matches count, order and exact coordinates, so markers that merely change places fail as
    // well.
    EXPECT_THAT(battle_markers(geo(), world()),
                ElementsAre(Point{620.09765625F, 100.6610107421875F},
                            Point{565.176513671875F, 375.0008544921875F},
                            Point{1218.87841796875F, 466.943359375F},
                            Point{1235.93994140625F, 465.09063720703125F},
                            Point{1472.1917724609375F, 645.166748046875F},
                            Point{1148.58544921875F, 67.91341400146484F},
                            Point{1305.648193359375F, 540.761474609375F}));
    const std::vector<Capital> found = capitals(geo(), world());
    ASSERT_EQ(found.size(), 23U);
    // Index 1 is safe to read after the fatal count above, and here it belongs to country 1.
    EXPECT_EQ(found[1].owner, CountryId{1});
    EXPECT_EQ(found[1].pos, (Point{119.5415267944336F, 186.3488311767578F}));
}

} // namespace
} // namespace views
