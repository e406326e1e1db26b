#pragma once

#include "model/command.hpp"
#include "model/economy.hpp"
#include "model/ids.hpp"
#include "model/military.hpp"
#include "model/war.hpp"
#include "support/date.hpp"
#include "support/rng.hpp"
#include "support/search.hpp"

#include <array>
#include <limits>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

namespace sim::world {

/// Red, green, blue.
using Color = std::array<u8, 3>;

struct ProvinceState {
    std::optional<CountryId> owner;
    std::optional<CountryId> controller; ///< differs from the owner under occupation
    u64 population = 0;

    /// Owned and controlled.
    bool is_held_by(CountryId country) const { return owner == country && controller == country; }

    friend bool operator==(const ProvinceState&, const ProvinceState&) = default;
};

/// Countries are never removed: a beaten one stays in the list, no longer `alive`.
struct Country {
    CountryId id; ///< its position in the list
    std::string tag;
    std::string name;
    Color color{};
    ProvinceId capital;
    bool alive = true;
    bool ai = true; ///< played by the computer
    economy::Economy economy;
    military::Military military;

    friend bool operator==(const Country&, const Country&) = default;
};

/// Whether a counter such as `next_division` can hand out another serial. No game comes near the
/// end, but a save may claim to have, and a counter that wrapped would hand out serials twice.
constexpr bool has_serial_left(u32 counter) {
    return counter < std::numeric_limits<u32>::max();
}

/// All that changes during a game, and exactly what a save stores.
///
/// `divisions`, `armies` and `commanders` ascend by identifier, and each stays below its counter.
/// No country is at war with itself, and no two countries have two wars.
struct WorldState {
    date::GameDate date;
    IdList<ProvinceId, ProvinceState> provinces;
    IdList<StateId, economy::StateData> states;
    IdList<CountryId, Country> countries;
    std::vector<military::Division> divisions;
    u32 next_division = 0;
    std::vector<war::War> wars;       ///< in the order declared
    std::vector<war::Battle> battles; ///< of the last hour
    IdList<ProvinceId, u16> supply;   ///< permille, as of the last day
    std::vector<command::Commander> commanders;
    std::vector<command::Army> armies;
    u32 next_commander = 0;
    u32 next_army = 0;
    rng::Rng rng;

    // The record with that serial, or null.
    const military::Division* division(DivisionId id) const { return find_serial(divisions, id); }
    military::Division* division_mut(DivisionId id) { return find_serial(divisions, id); }
    const command::Army* army(ArmyId id) const { return find_serial(armies, id); }
    command::Army* army_mut(ArmyId id) { return find_serial(armies, id); }
    const command::Commander* commander(CommanderId id) const {
        return find_serial(commanders, id);
    }
    command::Commander* commander_mut(CommanderId id) { return find_serial(commanders, id); }

    /// Whichever of the two declared it.
    bool at_war(CountryId a, CountryId b) const;

    /// In the order of `wars`.
    auto enemies_of(CountryId country) const {
        return wars |
               std::views::filter([=](const war::War& war) { return war.involves(country); }) |
               std::views::transform([=](const war::War& war) { return war.enemy_of(country); });
    }

    /// Ascending, and whoever controls them.
    auto owned_by(CountryId country) const {
        return provinces.ids() | std::views::filter([this, country](ProvinceId id) {
                   return provinces[id].owner == country;
               });
    }

    /// Raises a division at full strength from one of the country's templates. Whether the country
    /// may, and what it pays, is for the caller to settle.
    DivisionId spawn_division(CountryId owner, military::TemplateIndex index, ProvinceId location,
                              u32 training);

    friend bool operator==(const WorldState&, const WorldState&) = default;
};

} // namespace sim::world
