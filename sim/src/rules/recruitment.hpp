/*
 * Compares a country's stocks with what a design needs, manpower and equipment apart, and deducts
 * nothing.
 */
#pragma once

#include "model/world.hpp"

#include <algorithm>

namespace sim::military {

inline bool has_manpower_for(const world::Country& country, const Template& design) {
    return country.military.manpower >= design.stats.manpower;
}

inline bool has_equipment_for(const world::Country& country, const Template& design) {
    const content::EquipmentAmounts& need = design.stats.equipment;
    // A design that needs no kind of equipment passes.
    return std::ranges::all_of(need.ids(), [&](content::EquipmentId kind) {
        return country.economy.equipment[kind] >= need[kind];
    });
}

} // namespace sim::military
