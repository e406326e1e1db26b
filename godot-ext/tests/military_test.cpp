/*
 * Changes the saved game as it is loaded and checks that the army, division and template answers
 * follow the change. Each test hands `load` a function that edits the save's state, then reads the
 * result through the info methods. The values sit on both sides of a limit, so that rounding, ties
 * and exact sufficiency are all decided. The identifiers and counts in the tests belong to this
 * one saved game and must be revised if it is replaced.
 */
#include "saved_game.hpp"

namespace quorvel::testing {
namespace {

using sim::CountryId;
using sim::DivisionId;
using sim::military::TemplateIndex;

using Military = SavedGame;

sim::world::Country& country_0(sim::save::SaveGame& save) {
    return save.state.countries[CountryId{0}];
}

// The template that `army_info` of country 0 shows first, so an edit here can be read back at
// `templates[0]`.
sim::military::Template& first_template(sim::save::SaveGame& save) {
    return country_0(save).military.templates[TemplateIndex{0}];
}

// What the country owns and the two answers expected. `manpower_ok` depends on the men alone,
// `affordable` on men and equipment: 104 of the third kind, where 105 are needed, spoils only the
// second, and 6599 men spoil both.
struct Stock {
    sim::u64 manpower;
    std::vector<sim::u64> equipment;
    bool manpower_ok;
    bool affordable;
};

// Country 0's first template needs 6600 men and 540, 24, 105 and 0 of the four kinds.
TEST_F(Military, TemplatesAreAffordableExactlyWhenRecruitingWouldPay) {
    const std::vector<Stock> stocks{
        {6600, {540, 24, 105, 0}, true, true},
        {6600, {540, 24, 104, 0}, true, false},
        {6599, {540, 24, 105, 0}, false, false},
    };
    for (const Stock& stock : stocks) {
        load([&stock](sim::save::SaveGame& save) {
            // Guards the table's premise. Being fatal, it leaves the function before the stock is
            // set, but the test itself goes on.
            ASSERT_EQ(first_template(save).stats.manpower, 6600U);
            country_0(save).military.manpower = stock.manpower;
            country_0(save).economy.equipment =
                sim::content::EquipmentAmounts(std::vector(stock.equipment));
        });
        const Value design = call("army_info", {0})["templates"][0];
        EXPECT_EQ(design["manpower_ok"], Value(stock.manpower_ok)) << stock.manpower;
        EXPECT_EQ(design["affordable"], Value(stock.affordable)) << stock.manpower;
    }
}

TEST_F(Military, ShowsSpeedsInWholeKilometresAnHour) {
    // The pairs fit a division by 200, rounded down: 2999 / 200 gives 14 and 199 / 200 gives 0.
    for (const auto& [speed, kmh] :
         std::vector<std::pair<sim::u64, std::int64_t>>{{2999, 14}, {1000, 5}, {199, 0}}) {
        load([speed](sim::save::SaveGame& save) { first_template(save).stats.speed = speed; });
        EXPECT_EQ(call("army_info", {0})["templates"][0]["speed_kmh"], Value(kmh)) << speed;
    }
}

// Division 276 of country 0 trains; the country has 13 divisions ready and 2 in training.
TEST_F(Military, CountsTrainingInDaysRoundedUp) {
    // A day that has begun counts in full: 24 hours are one day and 25 are two.
    for (const auto& [hours, days] :
         std::vector<std::pair<sim::u32, std::int64_t>>{{1, 1}, {24, 1}, {25, 2}}) {
        load([hours](sim::save::SaveGame& save) {
            save.state.division_mut(DivisionId{276})->training = hours;
        });
        const Value info = call("army_info", {0});
        EXPECT_EQ(info["ready"], Value(13));
        EXPECT_EQ(info["training"][0]["days"], Value(days)) << hours << " hours";
    }
    // With no hours left the division counts as ready, so 13 becomes 14 and one of the two in
    // training remains.
    load([](sim::save::SaveGame& save) { save.state.division_mut(DivisionId{276})->training = 0; });
    const Value info = call("army_info", {0});
    EXPECT_EQ(info["ready"], Value(14));
    EXPECT_EQ(info["training"].as<host::Array>().size(), 1U);
    // Still without an army, like the one in training.
    EXPECT_EQ(call("unassigned_divisions", {0}).to_json(), "[276,289]");
}

// Country 3 has the armies 3, 4 and 35, numbered 1, 2 and 3.
TEST_F(Military, ListsArmiesByNumberAndEqualNumbersByIdentifier) {
    // Armies 3 and 35 now share number 3, and army 4 has number 2. Sorting by identifier alone
    // would give 3, 4, 35; by number first it is 4, 3, 35.
    load([](sim::save::SaveGame& save) {
        for (const auto& [army, number] : {std::pair{3U, 3U}, {4U, 2U}, {35U, 3U}}) {
            save.state.army_mut(sim::ArmyId{army})->number = number;
        }
    });
    const Value armies = call("armies_info", {3});
    std::vector<std::int64_t> order;
    for (const Value& army : armies.as<host::Array>()) {
        order.push_back(army["id"].as<std::int64_t>());
    }
    EXPECT_EQ(order, (std::vector<std::int64_t>{4, 3, 35}));
}

// Division 0 is in country 0's army 0, numbered 1; army 1 was disbanded long ago.
TEST_F(Military, ShowsTheNumberOfADivisionsArmyWhileThereIsOne) {
    EXPECT_EQ(call("division_info", {0})["army"], Value(1));
    // Having no army and naming one that is gone must look the same, so a stale identifier in a
    // save answers -1 and does not fail the call.
    for (const std::optional<sim::ArmyId> army : {std::optional<sim::ArmyId>{}, {sim::ArmyId{1}}}) {
        load([army](sim::save::SaveGame& save) {
            save.state.division_mut(DivisionId{0})->army = army;
        });
        EXPECT_EQ(call("division_info", {0})["army"], Value(-1));
    }
}

} // namespace
} // namespace quorvel::testing
