#pragma once

// Where divisions may go, what a step costs, and how fast they take it. Costs and speeds are in
// milli-pixels, weighted by terrain and infrastructure.

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"

#include <algorithm>
#include <optional>

namespace sim::military {

/// How hard it is to march into a province. Only the province entered counts, so the way back may
/// cost more or less.
struct Going {
    u32 terrain_tenths = 0;
    u32 road_tenths = 0;

    u64 cost(u64 distance) const { return road_tenths * (terrain_tenths * distance / 10) / 10; }
};

inline Going going_into(const content::Content& content, const world::WorldState& world,
                        const geo::ProvinceGeo& province) {
    constexpr u32 WITHOUT_ROADS = 13;
    constexpr u32 WITHOUT_STATE = 12;
    const auto roads = [&](StateId state) {
        return std::max(saturating_sub<u32>(WITHOUT_ROADS, world.states[state].infrastructure), 1U);
    };
    return {content.terrain[province.terrain].movement,
            province.state ? roads(*province.state) : WITHOUT_STATE};
}

inline u64 step_cost(const geo::Geography& geo, const content::Content& content,
                     const world::WorldState& world, ProvinceId from, ProvinceId to) {
    const geo::ProvinceGeo& target = geo.provinces[to];
    return going_into(content, world, target)
        .cost(geo::milli_distance(geo.provinces[from].center, target.center));
}

/// Land under the country's own control or an enemy's. Who owns it does not matter.
inline bool can_enter(const geo::Geography& geo, const world::WorldState& world,
                      const WarTable& wars, CountryId country, ProvinceId province) {
    const std::optional<CountryId>& controller = world.provinces[province].controller;
    return controller && (*controller == country || wars.at_war(country, *controller)) &&
           geo.provinces[province].is_land();
}

/// Milli-pixels an hour. Only a division that burns fuel is slowed by a lack of supply.
inline u64 march_speed(const Division& division) {
    constexpr u32 CRAWL_PERMILLE = 250;
    const TemplateStats& stats = division.template_.stats;
    return stats.fuel == 0 ? stats.speed
                           : stats.speed * std::max(division.supply, CRAWL_PERMILLE) / PERMILLE;
}

/// Hours to the end of its route at today's speed, battles aside; none without a move order.
std::optional<u64> eta_hours(const geo::Geography& geo, const content::Content& content,
                             const world::WorldState& world, const Division& division);

} // namespace sim::military
