#include "rules/indexes.hpp"
#include "sketch.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

constexpr CountryId ME{0};

/// The divisions that the index lists in each province, in its order.
std::vector<std::vector<DivisionId>> listing(const DivisionsByProvince& index,
                                             const world::WorldState& world) {
    std::vector<std::vector<DivisionId>> listed;
    for (const ProvinceId province : world.provinces.ids()) {
        std::vector<DivisionId>& here = listed.emplace_back();
        for (const military::Division& division : index[province]) {
            here.push_back(division.id);
        }
    }
    return listed;
}

/// 0 1 2 3, with divisions in 0, 1, 1, 3 and 3.
sim::Simulation four_provinces() {
    sim::Simulation game = sketch::build({.map = {"aaaa"}, .countries = {"a"}});
    for (const u32 province : {0U, 1U, 1U, 3U, 3U}) {
        sketch::raise(game, ME, ProvinceId{province});
    }
    return game;
}

TEST(DivisionsByProvince, BuiltAgainInTheSpaceOfAnEarlierIndexListsWhatANewOneLists) {
    sim::Simulation game = four_provinces();
    world::WorldState& world = game.world;
    DivisionsByProvince index(world);
    // A move through the index begins a chain in a province that had none.
    index.relocate(world.divisions[0], ProvinceId{2});
    EXPECT_EQ(listing(index, world), listing(DivisionsByProvince(world), world));

    // Then the rules change the world under it, and leave provinces that had chains empty.
    world.divisions[0].location = ProvinceId{0};
    world.divisions[1].location = ProvinceId{3};
    world.divisions[2].location = ProvinceId{3};
    world.divisions.erase(world.divisions.begin() + 3);
    sketch::raise(game, ME, ProvinceId{0});
    index.rebuild(world);
    EXPECT_EQ(listing(index, world), listing(DivisionsByProvince(world), world));
}

TEST(DivisionsByProvince, AmongSomeStationsListsOnlyThoseDivisionsWhereTheyStandNow) {
    sim::Simulation game = four_provinces();
    world::WorldState& world = game.world;
    // A full index first, whose chains the one among the stations must clear.
    DivisionsByProvince index(world);
    // The stations were taken before the second division moved on.
    const std::vector<Station> among{{.position = 1, .location = ProvinceId{1}},
                                     {.position = 2, .location = ProvinceId{1}},
                                     {.position = 4, .location = ProvinceId{3}}};
    world.divisions[1].location = ProvinceId{3};
    index.rebuild(world, among);

    const auto id = [&](std::size_t position) { return world.divisions[position].id; };
    using Ids = std::vector<DivisionId>;
    EXPECT_EQ(listing(index, world), (std::vector<Ids>{{}, {id(2)}, {}, {id(1), id(4)}}));

    index.relocate(world.divisions[4], ProvinceId{0});
    EXPECT_EQ(listing(index, world), (std::vector<Ids>{{id(4)}, {id(2)}, {}, {id(1)}}));
}

} // namespace
} // namespace sim
