#include "rules/recovery.hpp"

#include "rules/indexes.hpp"

#include <algorithm>
#include <span>

namespace sim::war {
namespace {

using military::Division;

// Permille of organisation an hour, at full supply.
constexpr u32 RECOVERY_MARCHING = 1;
constexpr u32 RECOVERY_RESTING = 4;

/// With this much supply a division recovers at least 1 an hour.
constexpr u32 SUBSISTENCE_SUPPLY = 500;

/// Permille of strength a day, at full supply.
constexpr u32 MAX_REINFORCEMENT = 50;

/// Limits `wanted` permille of `need` to what `stock` can pay for.
///
/// The share that the stock pays for, `stock * PERMILLE / need` (in the wrapping arithmetic of
/// `u64`), is at least `wanted` exactly when `stock * PERMILLE` is at least `wanted * need`, as
/// long as that product does not overflow. So the division is left for a stock that falls short.
u64 within_means(u64 wanted, u64 stock, u64 need) {
    if (need == 0) {
        return wanted;
    }
    const u64 paid = stock * PERMILLE;
    u64 wanted_need = 0;
    if (!__builtin_mul_overflow(wanted, need, &wanted_need) && paid >= wanted_need) {
        return wanted;
    }
    return std::min(wanted, paid / need);
}

/// The country's stock of each kind of equipment that `need` names, position by position. A stock
/// that lacks a kind stops the call here, as the lookup of that kind would.
std::span<u64> stock_for(content::EquipmentAmounts& stock, const content::EquipmentAmounts& need) {
    if (need.size() > stock.size()) {
        static_cast<void>(stock[content::EquipmentId::from(stock.size())]);
    }
    return {stock.begin(), need.size()};
}

void reinforce_division(Division& division, world::Country& country) {
    const military::TemplateStats& stats = division.template_.stats;
    u64& manpower = country.military.manpower;
    const std::span<const u64> need(stats.equipment.begin(), stats.equipment.end());
    const std::span<u64> stock = stock_for(country.economy.equipment, stats.equipment);

    const u64 missing = std::min(PERMILLE - division.strength, MAX_REINFORCEMENT);
    u64 gain = within_means(missing * division.supply / PERMILLE, manpower, stats.manpower);
    // Nothing limits a gain of nothing further, and it draws nothing.
    for (std::size_t kind = 0; kind < need.size() && gain > 0; ++kind) {
        gain = within_means(gain, stock[kind], need[kind]);
    }
    if (gain == 0) {
        return;
    }

    manpower -= stats.manpower * gain / PERMILLE;
    for (std::size_t kind = 0; kind < need.size(); ++kind) {
        stock[kind] -= need[kind] * gain / PERMILLE;
    }
    division.strength += static_cast<u32>(gain);
}

} // namespace

void recover(Division& division) {
    const u32 pace = division.movement ? RECOVERY_MARCHING : RECOVERY_RESTING;
    const u32 supplied = std::min(division.supply, PERMILLE) * pace / PERMILLE;
    const u32 planned = supplied * division.bonus.planning / PERMILLE;
    const u32 least = division.supply >= SUBSISTENCE_SUPPLY ? 1 : 0;
    division.organization = std::min(division.organization + std::max(planned, least), PERMILLE);
}

void reinforce(world::WorldState& world) {
    const DivisionSet fighting = fighting_divisions(world);
    for (Division& division : world.divisions) {
        if (division.strength < PERMILLE && !fighting.contains(division)) {
            reinforce_division(division, world.countries[division.owner]);
        }
    }
}

} // namespace sim::war
