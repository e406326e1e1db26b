/*
 * Sets up a country's stores and production lines, one entry for each resource or kind of
 * equipment in the content, and shifts factories between lines.
 */
#include "model/economy.hpp"

namespace sim::economy {

Economy Economy::create(const content::Content& content) {
    const content::ResourceAmounts no_resources(content.resources.size());
    const ProductionLine idle{.efficiency = content.rules.efficiency_start};
    return {
        .stockpile = no_resources,
        .income = no_resources,
        .demand = no_resources,
        .equipment = content::EquipmentAmounts(content.equipment.size()),
        .lines = {content.equipment.size(), idle},
    };
}

u32 Economy::assigned_factories() const {
    u32 total = 0;
    for (const ProductionLine& line : lines) {
        total += line.factories;
    }
    return total;
}

void Economy::set_line_factories(content::EquipmentId kind, u32 factories, u32 start_efficiency) {
    ProductionLine& line = lines[kind];
    if (factories > line.factories) {
        // The average is weighted by factories: 10 at 800 joined by 5 at 500 give (8000 + 2500) /
        // 15 = 700. The products are 64 bits wide so that they cannot overflow. Removing some
        // factories, but not all, leaves the efficiency alone.
        const u64 kept = u64{line.factories} * line.efficiency;
        const u64 added = u64{factories - line.factories} * start_efficiency;
        line.efficiency = static_cast<u32>((kept + added) / factories);
    } else if (factories == 0) {
        line.efficiency = start_efficiency;
    }
    line.factories = factories;
}

} // namespace sim::economy
