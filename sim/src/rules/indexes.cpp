/*
 * Builds the lookups that other rules use in place of searches: who is at war with whom, which
 * divisions fight, and which stand in each province. The province index is a set of linked chains
 * in two arrays, one with the head for each province and one with the successor of each division.
 * Rebuilding reuses those arrays, and moving a division relinks it without a rebuild.
 */
#include "rules/indexes.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <ranges>
#include <utility>

namespace sim {

// Each war is entered from both sides, so `at_war` gives the same answer whichever country is
// named first.
WarTable::WarTable(const world::WorldState& world)
    : enemies_(world.countries.size(), [&](auto add) {
          for (const war::War& war : world.wars) {
              add(war.attacker, war.defender);
              add(war.defender, war.attacker);
          }
      }) {}

const WarTable& KnownWars::of(const world::WorldState& world) {
    const auto sides = [](const war::War& war) { return std::pair(war.attacker, war.defender); };
    // The sides are compared in list order, so a mere reordering of the wars also causes a
    // rebuild.
    if (!table_ || countries_ != world.countries.size() ||
        !std::ranges::equal(world.wars, sides_, {}, sides)) {
        table_.emplace(world);
        countries_ = world.countries.size();
        sides_.clear();
        std::ranges::transform(world.wars, std::back_inserter(sides_), sides);
        // Widened before adding 1, which could otherwise overflow. Assigning also clears the flags
        // of countries whose wars have ended.
        at_war_.assign(std::size_t{std::numeric_limits<decltype(CountryId::value)>::max()} + 1, 0);
        for (const auto& [attacker, defender] : sides_) {
            at_war_[attacker.value] = 1;
            at_war_[defender.value] = 1;
        }
    }
    return *table_;
}

DivisionSet fighting_divisions(const world::WorldState& world) {
    DivisionSet fighting(world);
    const auto insert_survivors = [&](std::span<const DivisionId> side) {
        for (const DivisionId id : side) {
            // A battle may name a division that has since been removed; the lookup then gives null
            // and it is skipped.
            if (const military::Division* division = world.division(id)) {
                fighting.insert(*division);
            }
        }
    };
    for (const war::Battle& battle : world.battles) {
        insert_survivors(battle.attackers);
        insert_survivors(battle.defenders);
    }
    return fighting;
}

void DivisionsByProvince::clear(const world::WorldState& world) {
    divisions_ = world.divisions;
    if (first_.size() == world.provinces.size()) {
        for (const ProvinceId province : std::span(headed_).first(begun_)) {
            first_[province] = END;
        }
        // A move can start a chain in a province that the build never noted, so these heads need
        // clearing too.
        for (const ProvinceId province : moved_to_) {
            first_[province] = END;
        }
    } else {
        first_ = IdList<ProvinceId, u32>(world.provinces.size(), END);
    }
    moved_to_.clear();
    begun_ = 0;
    // Each division begins at most one chain, so the room is enough.
    if (headed_.size() < divisions_.size()) {
        headed_.resize(divisions_.size());
    }
    next_.resize(divisions_.size()); // the entry of every division in a chain is written
}

void DivisionsByProvince::chain(auto links) {
    // A province is noted before its chain begins, so that it is sure to be reset.
    ProvinceId* const headed = headed_.data();
    u32* const next = next_.data();
    std::size_t begun = 0;
    for (const u32 link : links) {
        const ProvinceId location = divisions_[link - 1].location;
        u32& head = first_[location];
        headed[begun] = location;
        // The place is written every time but kept only if the chain was empty, so each province
        // is noted once.
        begun += head == END ? 1 : 0;
        begun_ = begun;
        // For positions 0 and 2 in one province the links come as 3, then 1: the head ends as 1,
        // its successor is 3, and 3 leads to END.
        next[link - 1] = std::exchange(head, link);
    }
}

void DivisionsByProvince::rebuild(const world::WorldState& world) {
    clear(world);
    // A chain begins with the last division in its province, so the list is chained from its end.
    chain(std::views::iota(u32{1}, static_cast<u32>(divisions_.size()) + 1) | std::views::reverse);
}

void DivisionsByProvince::rebuild(const world::WorldState& world, std::span<const Station> among) {
    clear(world);
    chain(std::views::reverse(among) |
          std::views::transform([](const Station& station) { return station.position + 1; }));
}

bool DivisionsByProvince::has_enemy(ProvinceId province, CountryId country,
                                    const WarTable& wars) const {
    return std::ranges::any_of((*this)[province], [&](const military::Division& division) {
        return wars.at_war(country, division.owner);
    });
}

// The division must already be in the index, under its present location: unlinking searches that
// province's chain, so the location is changed last.
void DivisionsByProvince::relocate(military::Division& division, ProvinceId destination) {
    const auto link = static_cast<u32>(&division - divisions_.data()) + 1;
    place_of(link, division.location) = next_[link - 1];
    moved_to_.push_back(destination); // its chain may begin here
    next_[link - 1] = std::exchange(place_of(link, destination), link);
    division.location = destination;
}

// Returns the entry itself, be it a head or a successor, so the caller can relink without treating
// the head apart. In the chain 1, 4, 6, a search for 5 gives the successor entry of 4, which holds
// 6.
u32& DivisionsByProvince::place_of(u32 wanted, ProvinceId province) {
    u32* place = &first_[province];
    while (*place != END && *place < wanted) {
        place = &next_[*place - 1];
    }
    return *place;
}

} // namespace sim
