/*
 * Adds at most one recruitment order per call. The number of divisions a country has is held
 * against a target that follows from its frontier and from whether it is at war. Below the target,
 * a random draw picks between the armoured and the line template, and the order is given only if a
 * reserve would remain and there is a province to raise the division in.
 */
#include "ai/steps.hpp"

#include <algorithm>

namespace sim::ai {
namespace {

using content::TemplateRole;
using military::TemplateIndex;

constexpr std::size_t FEWEST_DIVISIONS = 3;
constexpr std::size_t MOST_DIVISIONS = 60;
constexpr u64 ARMOR_PERCENT = 30;

// A frontier of 30 provinces asks for 20 divisions in peace and 15 more in war, so 35; one of 60
// comes to 70 in war and is cut to 60. Without a frontier the floor of 3 remains.
std::size_t division_target(const Situation& situation, CountryId country) {
    const std::size_t frontier = situation.frontiers.frontier(country).size();
    const std::size_t in_peace = std::max(FEWEST_DIVISIONS, 2 * frontier / 3);
    const std::size_t for_war = situation.wars.in_any_war(country) ? frontier / 2 : 0;
    return std::min(in_peace + for_war, MOST_DIVISIONS);
}

/// Stricter than the order's own test: the men of one more division and half of its equipment must
/// be left over, for reinforcements.
bool leaves_a_reserve(const world::Country& country, const military::TemplateStats& cost) {
    return country.military.manpower >= 2 * cost.manpower &&
           std::ranges::all_of(cost.equipment.ids(), [&](content::EquipmentId kind) {
               // Multiplied before it is halved, so an odd cost rounds down only at the end: 5
               // asks for 7 in store.
               return country.economy.equipment[kind] >= cost.equipment[kind] * 3 / 2;
           });
}

/// The country's first template of that role, if it can afford that one.
std::optional<TemplateIndex> affordable(const world::Country& country, TemplateRole role) {
    const auto& templates = country.military.templates;
    const auto index = position_of(templates, role, &military::Template::role)
                           .transform(TemplateIndex::from<std::size_t>);
    return index && leaves_a_reserve(country, templates[*index].stats) ? index : std::nullopt;
}

std::optional<ProvinceId> recruiting_ground(const Situation& situation,
                                            const world::Country& country) {
    if (situation.world.provinces[country.capital].is_held_by(country.id)) {
        return country.capital;
    }
    const std::span<const StateId> held = situation.held_states[country.id];
    return held.empty() ? std::nullopt : std::optional(situation.geo.states[held.front()].seat);
}

} // namespace

void plan_recruitment(const Situation& situation, const world::Country& country, rng::Rng& rng,
                      Orders& orders) {
    if (situation.divisions_of[country.id].size() >= division_target(situation, country.id)) {
        return;
    }
    // Drawn before the stock is looked at, so what the country can afford does not change how many
    // numbers are taken from `rng`.
    const bool wants_armor = happens(rng, ARMOR_PERCENT);
    auto design = wants_armor ? affordable(country, TemplateRole::Armored) : std::nullopt;
    if (!design) {
        design = affordable(country, TemplateRole::Line);
    }
    const std::optional<ProvinceId> province = recruiting_ground(situation, country);
    if (design && province) {
        orders.emplace_back(sim::RecruitDivision{country.id, *design, *province});
    }
}

} // namespace sim::ai
