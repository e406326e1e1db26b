// What the interface shows of armies, divisions, templates and commanders.

#include "methods/battalions.hpp"
#include "methods/game.hpp"
#include "methods/narrow.hpp"
#include "methods/packed.hpp"
#include "rules/recruitment.hpp"
#include "rules/routes.hpp"
#include "support/search.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <vector>

namespace quorvel {

namespace {

using sim::u64;
using sim::command::Army;
using sim::military::Division;
using sim::military::Template;
using sim::military::TemplateStats;

/// Small unsigned numbers, widened, in order.
template <std::ranges::sized_range Numbers>
PackedInt32Array packed_i32(const Numbers& numbers) {
    // The array gets its full size first, because the copy writes over existing elements and does
    // not append.
    PackedInt32Array array;
    array.resize(std::ranges::size(numbers));
    std::ranges::copy(numbers, array.items().begin());
    return array;
}

/// 1000 milli-pixels an hour are 5 km/h.
u64 speed_kmh(const TemplateStats& stats) {
    // Multiplying before dividing cuts the fraction once, at the end: 900 gives 4, while dividing
    // first would give 0.
    return stats.speed * 5 / 1000;
}

/// What a mix of battalions costs and how fast it marches.
void set_costs(Dictionary& dict, const TemplateStats& stats) {
    // Shared by template_dict and template_preview, so a mix still being designed shows its costs
    // under the same keys as a finished template.
    dict.set("manpower", stats.manpower);
    dict.set("equipment", packed_i64(stats.equipment));
    dict.set("speed_kmh", speed_kmh(stats));
}

/// With the cost tests of recruitment.
Dictionary template_dict(const sim::world::Country& country, const Template& design) {
    const bool manpower_ok = sim::military::has_manpower_for(country, design);
    Dictionary dict;
    dict.set("name", design.name);
    dict.set("battalions", packed_i32(design.battalions));
    set_costs(dict, design.stats);
    dict.set("manpower_ok", manpower_ok);
    // Read together, the two flags name the obstacle: when manpower_ok is true and this is false,
    // equipment is what is missing. Without the manpower, the equipment is not even tested.
    dict.set("affordable", manpower_ok && sim::military::has_equipment_for(country, design));
    return dict;
}

Dictionary training_dict(const Division& division) {
    Dictionary dict;
    dict.set("number", division.number);
    dict.set("template", division.template_.name);
    // Training is held in hours and a begun day counts as a whole one, so 25 hours show as 2 days.
    dict.set("days", sim::divide_up(division.training, sim::date::HOURS_PER_DAY));
    return dict;
}

// Either side of a battle counts, and the search ends at the first battle that lists the division.
bool is_fighting(const sim::world::WorldState& world, sim::DivisionId division) {
    return std::ranges::any_of(world.battles, [division](const sim::war::Battle& battle) {
        return sim::contains(battle.attackers, division) ||
               sim::contains(battle.defenders, division);
    });
}

/// An army with its divisions, in the order of the world's list, and their average state.
struct ArmyMembers {
    // Points into the world's own list, so these members are valid only while that list stays
    // unchanged. It must be set before dict is called, which reads through it without a test.
    const Army* army = nullptr;
    std::vector<std::int64_t> ids;
    // Despite the type's description these three hold sums while divisions are being added; dict
    // turns them into averages.
    u64 organization = 0;
    u64 strength = 0;
    u64 supply = 0;

    void add(const Division& division) {
        ids.push_back(division.id.value);
        organization += division.organization;
        strength += division.strength;
        supply += division.supply;
    }

    Dictionary dict() const {
        // At least 1, so that an army without divisions shows zeros instead of dividing by zero.
        // The averages drop the fraction: strengths of 50, 60 and 65 give 58.
        const u64 count = std::max<u64>(ids.size(), 1);
        Dictionary dict;
        dict.set("id", army->id.value);
        dict.set("number", army->number);
        dict.set("commander", id_or_none(army->commander));
        dict.set("ids", PackedInt64Array::of(ids));
        dict.set("organization", organization / count);
        dict.set("strength", strength / count);
        dict.set("supply", supply / count);
        return dict;
    }
};

} // namespace

Dictionary QuorvelGame::army_info(std::int64_t id) const {
    const sim::world::Country& country = game_.world.countries[narrow<sim::CountryId>(id)];
    Array templates;
    for (const Template& design : country.military.templates) {
        templates.push_back(template_dict(country, design));
    }
    Array training;
    std::int64_t ready = 0;
    // One pass splits the country's divisions in two: the ready ones are merely counted, those in
    // training are listed one by one.
    for (const Division& division : game_.world.divisions) {
        if (division.owner != country.id) {
            continue;
        }
        if (division.is_ready()) {
            ++ready;
        } else {
            training.push_back(training_dict(division));
        }
    }
    Dictionary info;
    info.set("manpower", country.military.manpower);
    info.set("ready", ready);
    info.set("templates", templates);
    info.set("training", training);
    return info;
}

Dictionary QuorvelGame::template_preview(const PackedInt32Array& battalions) const {
    const sim::content::Content& content = *game_.content;
    // A throwaway template, built for the stats that come with its counts. It is added to no
    // country, so a preview leaves the game as it was.
    const Template preview = Template::create(content, {}, sim::content::TemplateRole::Custom,
                                              battalion_counts(content, battalions));
    Dictionary info;
    set_costs(info, preview.stats);
    return info;
}

Dictionary QuorvelGame::division_info(std::int64_t id) const {
    const sim::world::WorldState& world = game_.world;
    const Division* division = world.division(narrow<sim::DivisionId>(id));
    Dictionary info;
    // An unknown identifier gives an empty Dictionary and no error, as a script may still hold the
    // identifier of a division destroyed since. Callers should test for emptiness before reading
    // keys.
    if (division == nullptr) {
        return info;
    }
    // Two things can be absent: the division's army identifier, and an army with that identifier.
    // Both end as a null pointer, which shows as -1 below.
    const Army* army = division->army ? world.army(*division->army) : nullptr;
    const auto& provinces = game_.geo.provinces;
    const auto& movement = division->movement;
    const auto eta = sim::military::eta_hours(game_.geo, *game_.content, world, *division);
    info.set("number", division->number);
    info.set("template", division->template_.name);
    info.set("battalions", packed_i32(division->template_.battalions));
    info.set("strength", division->strength);
    info.set("organization", division->organization);
    info.set("supply", division->supply);
    // Scripts get the army's number here, not its identifier. It is widened to a signed type
    // first, so that the -1 in the other arm cannot turn into a large unsigned number.
    info.set("army", army != nullptr ? std::int64_t{army->number} : -1);
    info.set("location", provinces[division->location].name);
    info.set("fighting", is_fighting(world, division->id));
    // A division that is not moving has an empty target text, so the key is present either way.
    info.set("target", movement ? provinces[movement->destination()].name : std::string());
    // The cast makes both arms signed, which keeps -1 as the sign that there is no arrival time.
    info.set("eta_hours", eta ? static_cast<std::int64_t>(*eta) : -1);
    return info;
}

Array QuorvelGame::armies_info(std::int64_t country) const {
    const sim::world::WorldState& world = game_.world;
    const auto owner = narrow<sim::CountryId>(country);
    // The country's armies ascend by identifier, as in the world's list, so one pass over the
    // divisions finds each division's army by bisection. Whose the division is does not matter.
    std::vector<ArmyMembers> armies;
    // The entries keep the order of the world's list, which the bisection below depends on;
    // sorting them earlier would break it.
    for (const Army& army : world.armies) {
        if (army.owner == owner) {
            armies.push_back({.army = &army});
        }
    }
    const auto army_id = [](const ArmyMembers& members) { return members.army->id; };
    for (const Division& division : world.divisions) {
        if (!division.army) {
            continue;
        }
        // The bisection gives the first army whose identifier is not below the wanted one, which
        // may be the wrong army or the end. With armies 2, 5 and 9, a division of army 6 lands on
        // 9, so the equality test must follow.
        const auto found = std::ranges::lower_bound(armies, *division.army, {}, army_id);
        if (found != armies.end() && found->army->id == *division.army) {
            found->add(division);
        }
    }

    // Sorting by number has to wait until the divisions are handed out, since it can undo the
    // order by identifier. Being stable, it leaves armies with equal numbers in that order.
    std::ranges::stable_sort(armies, {},
                             [](const ArmyMembers& members) { return members.army->number; });
    Array result;
    for (const ArmyMembers& members : armies) {
        result.push_back(members.dict());
    }
    return result;
}

Array QuorvelGame::commanders_info(std::int64_t country) const {
    const auto owner = narrow<sim::CountryId>(country);
    Array result;
    for (const sim::command::Commander& commander : game_.world.commanders) {
        if (commander.owner != owner) {
            continue;
        }
        Dictionary dict;
        dict.set("id", commander.id.value);
        dict.set("name", commander.name);
        dict.set("aggression", commander.aggression);
        // The skills go out as a list of plain numbers in their stored order, so a script reads
        // them by position.
        dict.set("skills", packed_i32(commander.skills));
        dict.set("experience", commander.experience);
        dict.set("army", id_or_none(commander.army));
        result.push_back(dict);
    }
    return result;
}

PackedInt64Array QuorvelGame::unassigned_divisions(std::int64_t country) const {
    const auto owner = narrow<sim::CountryId>(country);
    std::vector<std::int64_t> ids;
    for (const Division& division : game_.world.divisions) {
        // Readiness is not asked, so divisions still in training are listed too if they have no
        // army.
        if (division.owner == owner && !division.army) {
            ids.push_back(division.id.value);
        }
    }
    return PackedInt64Array::of(ids);
}

bool QuorvelGame::division_exists(std::int64_t id) const {
    // Lets a script check an identifier it has kept, since divisions can be destroyed while the
    // game runs. The answer holds until the world next changes.
    return game_.world.division(narrow<sim::DivisionId>(id)) != nullptr;
}

} // namespace quorvel
