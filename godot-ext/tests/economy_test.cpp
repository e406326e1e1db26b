#include "saved_game.hpp"

namespace quorvel::testing {
namespace {

using Economy = SavedGame;

constexpr sim::u64 FIRST_KIND_COST = 10800000;

// Country 14 has 20 civilian factories, 6 of them on consumer goods: the 14 free ones all go to
// the first of its two projects, 70,000 milli-points a day, and none to the second.
TEST_F(Economy, CountsTheDaysAtTheFactoriesEachProjectGets) {
    const std::vector<std::pair<sim::u64, std::int64_t>> left_and_days{
        {8000, 1}, {70000, 1}, {70001, 2}, {0, 0}};
    for (const auto& [left, days] : left_and_days) {
        load([left](sim::save::SaveGame& save) {
            auto& queue = save.state.countries[sim::CountryId{14}].economy.construction;
            ASSERT_EQ(queue.size(), 2U);
            queue[0].kind = sim::content::ConstructionId{0};
            queue[0].progress = FIRST_KIND_COST - left;
        });
        const Value info = call("economy_info", {14});
        EXPECT_EQ(info["civilian"], Value(20));
        EXPECT_EQ(info["consumer_goods"], Value(6));
        EXPECT_EQ(info["building"], Value(14));
        const Value& first = info["construction"][0];
        EXPECT_EQ(first["eta_days"], Value(days)) << left << " milli-points left";
        EXPECT_EQ(first["progress"],
                  Value(static_cast<double>(FIRST_KIND_COST - left) / FIRST_KIND_COST));
        EXPECT_EQ(info["construction"][1]["eta_days"], Value(-1));
    }
}

/// The base pack with one rule changed.
host::Dictionary base_pack_where(std::string_view rule, std::string_view changed) {
    std::string text;
    for (const auto& [name, file] : base_pack()) {
        if (name.as<std::string>() == "pack.toml") {
            text = file.as<std::string>();
        }
    }
    const std::size_t at = text.find(rule);
    EXPECT_NE(at, std::string::npos) << rule;
    return base_pack_with("pack.toml", text.replace(at, rule.size(), changed));
}

struct Rule {
    const char* base;
    const char* changed;
    bool frees_factories;
};

// When the free factories build nothing, and when consumer goods take more factories than there
// are, which leaves none free rather than billions, every project shows -1.
TEST_F(Economy, ShowsNoDaysWhenNoWorkIsDone) {
    const std::vector<Rule> rules{
        {"construction_output = 5000", "construction_output = 0", true},
        {"consumer_goods_permille = 300", "consumer_goods_permille = 1500", false},
    };
    for (const Rule& rule : rules) {
        const host::Array packs{Value(base_pack_where(rule.base, rule.changed))};
        ASSERT_EQ(call("load_content", {packs, 1936}), Value(""));
        std::int64_t state = 0;
        while (call("can_build", {0, state, 0}) != Value("")) {
            ++state;
        }
        call("queue_construction", {0, state, 0});
        apply_pending();

        const Value info = call("economy_info", {0});
        const auto& projects = info["construction"].as<host::Array>();
        EXPECT_FALSE(projects.empty());
        for (const Value& project : projects) {
            EXPECT_EQ(project["eta_days"], Value(-1)) << rule.changed;
        }
        const auto civilian = info["civilian"].as<std::int64_t>();
        const auto consumer_goods = info["consumer_goods"].as<std::int64_t>();
        const auto building = info["building"].as<std::int64_t>();
        if (rule.frees_factories) {
            EXPECT_GT(building, 0);
        } else {
            EXPECT_GT(consumer_goods, civilian);
            EXPECT_EQ(building, 0);
        }
    }
}

} // namespace
} // namespace quorvel::testing
