#include "rules/indexes.hpp"

#include <algorithm>
#include <utility>

namespace sim {

WarTable::WarTable(const world::WorldState& world)
    : enemies_(world.countries.size(), [&](auto add) {
          for (const war::War& war : world.wars) {
              add(war.attacker, war.defender);
              add(war.defender, war.attacker);
          }
      }) {}

DivisionSet fighting_divisions(const world::WorldState& world) {
    DivisionSet fighting(world);
    const auto insert_survivors = [&](std::span<const DivisionId> side) {
        for (const DivisionId id : side) {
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

void DivisionsByProvince::rebuild(const world::WorldState& world) {
    divisions_ = world.divisions;
    if (first_.size() == world.provinces.size()) {
        std::ranges::fill(first_, END);
    } else {
        first_ = IdList<ProvinceId, u32>(world.provinces.size(), END);
    }
    next_.resize(divisions_.size()); // every entry is written below
    for (auto link = static_cast<u32>(divisions_.size()); link != END; --link) {
        next_[link - 1] = std::exchange(first_[divisions_[link - 1].location], link);
    }
}

bool DivisionsByProvince::has_enemy(ProvinceId province, CountryId country,
                                    const WarTable& wars) const {
    return std::ranges::any_of((*this)[province], [&](const military::Division& division) {
        return wars.at_war(country, division.owner);
    });
}

void DivisionsByProvince::relocate(military::Division& division, ProvinceId destination) {
    const auto link = static_cast<u32>(&division - divisions_.data()) + 1;
    place_of(link, division.location) = next_[link - 1];
    next_[link - 1] = std::exchange(place_of(link, destination), link);
    division.location = destination;
}

u32& DivisionsByProvince::place_of(u32 wanted, ProvinceId province) {
    u32* place = &first_[province];
    while (*place != END && *place < wanted) {
        place = &next_[*place - 1];
    }
    return *place;
}

} // namespace sim
