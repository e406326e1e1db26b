#include "rules/logistics.hpp"

#include "rules/battle.hpp"
#include "support/sparse_table.hpp"

#include <algorithm>
#include <vector>

namespace sim::logistics {
namespace {

using military::Division;

/// A division loses a permille of strength a day for this much supply that it lacks.
constexpr u32 SHORTFALL_PER_LOSS = 30;

/// What each country's trained divisions need in a day. Countries in one state share nothing.
///
/// It keeps for each trained division where the need of its owner in its state is counted, and
/// that state, so that the supply of the day finds them without a second search of the map and
/// the table. The table takes no key once it is built, so those places hold.
class Demand {
public:
    struct Share {
        const u64* supply = nullptr; ///< none outside a state
        StateId state;
    };

    Demand(const geo::Geography& geo, const world::WorldState& world)
        : supply_(world.divisions.size()), fuel_(world.countries.size()),
          shares_(world.divisions.size()) {
        for (std::size_t position = 0; position < world.divisions.size(); ++position) {
            const Division& division = world.divisions[position];
            if (!division.is_ready()) {
                continue;
            }
            if (const std::optional<StateId>& state = geo.provinces[division.location].state) {
                u64& need = supply_.entry(key(*state, division.owner));
                need += division.template_.stats.supply;
                shares_[position] = {&need, *state};
            }
            fuel_[division.owner] += division.template_.stats.fuel;
        }
    }

    /// Of the trained division at `position` in the world's list.
    const Share& share(std::size_t position) const { return shares_[position]; }
    u64 fuel(CountryId country) const { return fuel_[country]; }

private:
    static u64 key(StateId state, CountryId country) {
        return u64{state.value} << 16 | country.value;
    }

    SparseTable<u64> supply_;
    IdList<CountryId, u64> fuel_;
    std::vector<Share> shares_; ///< of each division
};

/// Returns the permille of each country's need that its stockpile met.
IdList<CountryId, u64> burn_fuel(const content::Content& content, world::WorldState& world,
                                 const Demand& demand) {
    IdList<CountryId, u64> fill(world.countries.size(), PERMILLE);
    if (content.fuel) {
        for (world::Country& country : world.countries) {
            u64& stock = country.economy.stockpile[*content.fuel];
            fill[country.id] = permille_covered(stock, demand.fuel(country.id));
            stock -= demand.fuel(country.id) * fill[country.id] / PERMILLE;
        }
    }
    return fill;
}

/// The supply of its province, as far as the roads of the state can carry it for all who share
/// them.
u64 delivered_to(const content::Rules& rules, const world::WorldState& world,
                 const Demand::Share& share, const Division& division) {
    if (world.provinces[division.location].controller != division.owner) {
        return 0;
    }
    const u64 level = world.supply[division.location];
    if (!share.supply) {
        return level;
    }
    const u64 capacity = world.states[share.state].infrastructure * rules.supply_per_infrastructure;
    return permille_covered(capacity, *share.supply) * level / PERMILLE;
}

void suffer_attrition(const content::Rules& rules, Division& division) {
    if (division.supply < rules.attrition_below) {
        const u32 loss = (rules.attrition_below - division.supply) / SHORTFALL_PER_LOSS;
        division.strength = saturating_sub(division.strength, std::max(loss, 1U));
    }
}

/// The day's supply of every trained division, from the levels of its province.
std::vector<war::Event> supply_divisions(const geo::Geography& geo, const content::Content& content,
                                         world::WorldState& world) {
    const Demand demand(geo, world);
    const IdList<CountryId, u64> fuel_fill = burn_fuel(content, world, demand);

    for (std::size_t position = 0; position < world.divisions.size(); ++position) {
        Division& division = world.divisions[position];
        if (!division.is_ready()) {
            continue;
        }
        u64 supply = delivered_to(content.rules, world, demand.share(position), division);
        if (division.template_.stats.fuel > 0) {
            supply = std::min(supply, fuel_fill[division.owner]);
        }
        supply = supply * division.bonus.logistics / PERMILLE;
        division.supply = static_cast<u32>(std::min<u64>(supply, PERMILLE));
        suffer_attrition(content.rules, division);
    }

    std::vector<war::Event> events;
    war::remove_destroyed(world, events);
    return events;
}

} // namespace

std::vector<war::Event> daily(const geo::Geography& geo, const content::Content& content,
                              world::WorldState& world, SupplyMemo& memo) {
    world.supply = memo.levels(geo, content, world);
    return supply_divisions(geo, content, world);
}

std::vector<war::Event> daily(const geo::Geography& geo, const content::Content& content,
                              world::WorldState& world, SupplyMemo& memo,
                              const Groups<CountryId, StateId>& held) {
    world.supply = memo.levels(geo, content, world, held);
    return supply_divisions(geo, content, world);
}

} // namespace sim::logistics
