// What the interface shows of provinces, states, countries, wars and economies. The figures that
// are not stored come from the rules of the economy, so that they agree with the daily step.

#include "methods/game.hpp"
#include "methods/narrow.hpp"
#include "methods/packed.hpp"
#include "rules/economy.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorvel {

namespace {

using sim::u64;

// Scales the channels by 255, so 255 becomes 1 and 51 becomes 0.2, and makes the colour opaque.
bindings::Color color_of(const sim::world::Color& color) {
    constexpr float FULL = 255;
    return {.r = static_cast<float>(color[0]) / FULL,
            .g = static_cast<float>(color[1]) / FULL,
            .b = static_cast<float>(color[2]) / FULL,
            .a = 1};
}

// The stock comes as a separate argument because the economy keeps it in its equipment table, not
// in the line.
Dictionary line_dict(const sim::economy::ProductionLine& line, u64 stock) {
    Dictionary dict;
    dict.set("factories", line.factories);
    dict.set("efficiency", line.efficiency);
    dict.set("supply", line.supply);
    dict.set("last_output", line.last_output);
    dict.set("stock", stock);
    return dict;
}

/// Whole days until `left` milli-points are built by `factories`, if the allocation stays; -1
/// when they get no work done. A day's work is what the daily rule adds.
std::int64_t eta_days(const sim::content::Rules& rules, u64 left, u64 factories) {
    const u64 per_day = factories * rules.construction_output;
    // The test for zero comes first, as it guards the division. A begun day counts as a whole one:
    // 2500 left at 1000 a day gives 3.
    return per_day == 0 ? -1 : static_cast<std::int64_t>(sim::divide_up(left, per_day));
}

} // namespace

std::int64_t QuorvelGame::country_count() const {
    return static_cast<std::int64_t>(game_.world.countries.size());
}

Dictionary QuorvelGame::province_info(std::int64_t id) const {
    // The caller must pass an existing province: the number is narrowed without a sign or range
    // test here, and then used as an index.
    const auto province = narrow<sim::ProvinceId>(id);
    const sim::geo::ProvinceGeo& shape = game_.geo.provinces[province];
    const sim::world::ProvinceState& holding = game_.world.provinces[province];
    const sim::world::WorldState& world = game_.world;
    Dictionary info;
    info.set("name", shape.name);
    info.set("land", shape.is_land());
    info.set("terrain", sim::index_of(shape.terrain));
    info.set("area", shape.area);
    info.set("population", holding.population);
    info.set("coastal", shape.coastal);
    info.set("neighbors", shape.neighbors.size());
    // Owner and controller are stored apart, so they can differ, and either may be missing, which
    // shows as -1.
    info.set("owner", id_or_none(holding.owner));
    info.set("controller", id_or_none(holding.controller));
    // The supply table need not hold every province, so the entry is looked for first and a
    // missing one shows as 0.
    info.set("supply", world.supply.contains(province) ? world.supply[province] : 0);
    info.set("state", id_or_none(shape.state));
    return info;
}

Dictionary QuorvelGame::state_info(std::int64_t id) const {
    const auto state = narrow<sim::StateId>(id);
    const sim::geo::StateGeo& shape = game_.geo.states[state];
    const sim::economy::StateData& data = game_.world.states[state];
    Dictionary info;
    info.set("name", shape.name);
    info.set("provinces", shape.provinces.size());
    info.set("infrastructure", data.infrastructure);
    info.set("max_infrastructure", game_.content->rules.max_infrastructure);
    info.set("civilian", data.civilian_factories);
    info.set("military", data.military_factories);
    info.set("slots", sim::economy::factory_slots(shape, data));
    info.set("income", packed_i64(sim::economy::state_income(data)));
    // The owner shown is that of the seat province. Other provinces of the state may have other
    // owners, which this figure does not tell.
    info.set("owner", id_or_none(game_.world.provinces[shape.seat].owner));
    return info;
}

Dictionary QuorvelGame::country_info(std::int64_t id) const {
    const sim::world::WorldState& world = game_.world;
    const sim::world::Country& country = world.countries[narrow<sim::CountryId>(id)];
    std::int64_t provinces = 0;
    u64 population = 0;
    // One pass gives both the number of provinces and their people. Nothing is cached, so the
    // figures follow a change of owner at the next call.
    for (const sim::ProvinceId province : world.owned_by(country.id)) {
        ++provinces;
        population += world.provinces[province].population;
    }
    std::vector<std::int32_t> enemies;
    for (const sim::CountryId enemy : world.enemies_of(country.id)) {
        enemies.push_back(enemy.value);
    }
    Dictionary info;
    info.set("name", country.name);
    info.set("tag", country.tag);
    info.set("color", color_of(country.color));
    info.set("capital", country.capital.value);
    // The capital is looked up in the geography by identifier, because the country stores the
    // province and not its name.
    info.set("capital_name", game_.geo.provinces[country.capital].name);
    info.set("alive", country.alive);
    info.set("provinces", provinces);
    info.set("population", population);
    info.set("enemies", PackedInt32Array::of(enemies));
    return info;
}

bool QuorvelGame::at_war(std::int64_t a, std::int64_t b) const {
    const auto first = narrow_unless_negative<sim::CountryId>(a);
    const auto second = narrow_unless_negative<sim::CountryId>(b);
    // A negative number names no country and so is at war with nobody. The order matters: both
    // optionals are tested before they are read.
    return first && second && game_.world.at_war(*first, *second);
}

Dictionary QuorvelGame::economy_info(std::int64_t id) const {
    const sim::content::Content& content = *game_.content;
    const sim::world::WorldState& world = game_.world;
    const sim::world::Country& country = world.countries[narrow<sim::CountryId>(id)];
    const sim::economy::Economy& economy = country.economy;
    // The held states are found once and serve both the industry here and the income below, so the
    // two figures rest on the same list.
    const std::vector<sim::StateId> held = sim::economy::held_states(game_.geo, world, country.id);
    const sim::economy::Industry industry = sim::economy::industry(content, world, held);

    Array lines;
    // Lines and stocks are both indexed by the equipment kind, so one identifier fetches the line
    // and its stock.
    for (const sim::content::EquipmentId kind : economy.lines.ids()) {
        lines.push_back(line_dict(economy.lines[kind], economy.equipment[kind]));
    }

    // The daily rule's sharing of the free civilian factories: front first, each project up to
    // the most one may take. Projects in states no longer held still count until that day.
    const u64 free = industry.free_civilian();
    u64 remaining = free;
    Array construction;
    for (const sim::economy::ConstructionProject& project : economy.construction) {
        // With 20 free factories and at most 15 for a project, the first takes 15, the second 5
        // and the third 0, which shows as -1 days. The order of the queue therefore decides who
        // waits.
        const u64 take = std::min(content.rules.max_factories_per_project, remaining);
        const u64 cost = content.constructions[project.kind].cost;
        Dictionary dict;
        dict.set("kind", project.kind.value);
        dict.set("state_name", game_.geo.states[project.state].name);
        // Both numbers become doubles before the division, since whole numbers would give 0 until
        // the project is done: 250 of 1000 shows as 0.25.
        dict.set("progress", static_cast<double>(project.progress) / static_cast<double>(cost));
        // Progress may have reached or passed the cost. The subtraction then stops at 0, where a
        // plain unsigned one would wrap round to an enormous number of days.
        dict.set("eta_days",
                 eta_days(content.rules, sim::saturating_sub(cost, project.progress), take));
        construction.push_back(dict);
        // This cannot wrap below zero, because `take` is at most what remained.
        remaining -= take;
    }

    Dictionary info;
    info.set("civilian", industry.civilian);
    info.set("military", industry.military);
    info.set("consumer_goods", industry.consumer_goods);
    info.set("building", free - remaining); // what the projects took, at most all that is free
    info.set("assigned", economy.assigned_factories());
    info.set("income", packed_i64(sim::economy::total_income(content, world, held)));
    info.set("demand", packed_i64(sim::economy::line_demand(content, economy)));
    info.set("stockpile", packed_i64(economy.stockpile));
    info.set("lines", lines);
    info.set("construction", construction);
    return info;
}

String QuorvelGame::can_build(std::int64_t country, std::int64_t state, std::int64_t kind) const {
    // The rule gives a verdict that is true when building is allowed and otherwise carries the
    // reason, so an empty text means yes. The kind alone passes through at_least_zero; country and
    // state are narrowed as they come.
    const sim::Verdict verdict = sim::economy::check_construction(
        game_.geo, *game_.content, game_.world, narrow<sim::CountryId>(country),
        narrow<sim::StateId>(state), narrow<sim::content::ConstructionId>(at_least_zero(kind)));
    return verdict ? String() : String(verdict.error());
}

} // namespace quorvel
