/*
 * Turns counts of battalions into the totals that a template carries, and builds a country's
 * starting templates from the content. `Military::create` takes its list from
 * `Template::defaults`, which passes each definition through `Template::create`, the step that
 * pairs counts with their stats. The stats are not recomputed afterwards, so a template whose
 * counts change has to be created anew.
 */
#include "model/military.hpp"

#include <algorithm>
#include <limits>

namespace sim::military {
namespace {

TemplateStats derive_stats(const content::Content& content,
                           const content::BattalionCounts& battalions) {
    TemplateStats stats{.equipment = content::EquipmentAmounts(content.equipment.size())};
    // The largest value, so that the first battalion counted always replaces it.
    u64 slowest = std::numeric_limits<u64>::max();
    u64 total = 0;
    u64 armored = 0;
    for (const content::BattalionId type : battalions.ids()) {
        const u32 count = battalions[type];
        if (count == 0) {
            continue;
        }
        const content::BattalionDef& battalion = content.battalions[type];
        stats.manpower += count * battalion.manpower;
        for (const content::EquipmentId kind : stats.equipment.ids()) {
            stats.equipment[kind] += count * battalion.equipment[kind];
        }
        stats.attack += count * battalion.attack;
        stats.defense += count * battalion.defense;
        stats.width += count * battalion.width;
        stats.supply += count * battalion.supply;
        stats.fuel += count * battalion.fuel;
        slowest = std::min(slowest, battalion.speed);
        total += count;
        armored += battalion.armored ? count : 0;
    }
    // Without battalions the speed stays 0 instead of the huge starting value, and the division by
    // `total` is skipped.
    if (total > 0) {
        stats.speed = slowest;
        // Rounds down: 3 armoured battalions of 7 give 3000 / 7 = 428.
        stats.armor_permille = armored * PERMILLE / total;
    }
    return stats;
}

} // namespace

Template Template::create(const content::Content& content, std::string name,
                          content::TemplateRole role, content::BattalionCounts battalions) {
    // Has to come before the return, which moves `battalions` away.
    TemplateStats stats = derive_stats(content, battalions);
    return {std::move(name), role, std::move(battalions), std::move(stats)};
}

std::vector<Template> Template::defaults(const content::Content& content) {
    std::vector<Template> templates;
    templates.reserve(content.templates.size());
    for (const content::TemplateDef& def : content.templates) {
        templates.push_back(create(content, def.name, def.role, def.battalions));
    }
    return templates;
}

bool Template::is_empty() const {
    return std::ranges::all_of(battalions, [](u8 count) { return count == 0; });
}

Military Military::create(const content::Content& content) {
    // `raised` stays 0, so the country's first division gets number 1.
    return {.templates = IdList<TemplateIndex, Template>(Template::defaults(content))};
}

} // namespace sim::military
