/*
 * Grows a geography and a world state side by side, so that a test can hand both to the code it
 * checks. Ids are taken from the containers just before each push, which ties a province or state
 * in the geography to its entry in the world. Provinces come first, then the links, states and
 * divisions that name them; a country must exist before provinces or divisions are given to it.
 */
#pragma once

// A map and a world built by hand, as small as a test needs.

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "support/text.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace views {

struct SmallMap {
    sim::geo::Geography geo;
    sim::world::WorldState world;

    sim::ProvinceId add_province(sim::geo::Point center, sim::u32 area = 100,
                                 sim::geo::ProvinceKind kind = sim::geo::ProvinceKind::Land) {
        // Read before the push, since the push changes what next_id() gives.
        const sim::ProvinceId id = geo.provinces.next_id();
        const bool land = kind == sim::geo::ProvinceKind::Land;
        geo.provinces.push_back(
            {.name = sim::concat("P", id.value),
             .center = center,
             .id = id,
             .area = area,
             .kind = kind,
             .terrain = land ? sim::geo::Terrain::Plains : sim::geo::Terrain::Ocean});
        // Both vectors grow together with geo.provinces; leaving one out would make a lookup by
        // the new province's id run past its end.
        world.provinces.push_back({});
        world.supply.push_back(sim::PERMILLE);
        return id;
    }

    /// Land provinces side by side, `spacing` apart, each linked to the one before.
    std::vector<sim::ProvinceId> add_row(std::size_t count, sim::geo::Point first,
                                         sim::geo::Point spacing, sim::u32 area = 100) {
        std::vector<sim::ProvinceId> row;
        for (std::size_t i = 0; i < count; ++i) {
            const auto step = static_cast<float>(i);
            // With first {0, 0} and spacing {100, 0}, the third province (step 2) lands at {200,
            // 0}.
            row.push_back(
                add_province({first.x + step * spacing.x, first.y + step * spacing.y}, area));
            if (i > 0) {
                connect(row[i - 1], row[i]);
            }
        }
        return row;
    }

    void connect(sim::ProvinceId a, sim::ProvinceId b) {
        for (const auto& [from, to] : {std::pair(a, b), std::pair(b, a)}) {
            auto& neighbors = geo.provinces[from].neighbors;
            // The link is entered in both directions, and upper_bound keeps each list sorted by
            // id. Linking the same pair twice leaves the neighbour in the list twice.
            neighbors.insert(std::ranges::upper_bound(neighbors, to), to);
        }
    }

    /// The first province is the seat.
    sim::StateId add_state(std::vector<sim::ProvinceId> provinces, sim::u8 infrastructure = 0) {
        const sim::StateId id = geo.states.next_id();
        for (const sim::ProvinceId province : provinces) {
            geo.provinces[province].state = id;
        }
        // Taken before the list is moved away below. The list must not be empty, as front() has no
        // valid result then.
        const sim::ProvinceId seat = provinces.front();
        geo.states.push_back({.provinces = std::move(provinces), .id = id, .seat = seat});
        world.states.push_back({.infrastructure = infrastructure});
        return id;
    }

    sim::CountryId add_country(std::string name, sim::world::Color color = {10, 20, 30}) {
        const sim::CountryId id = world.countries.next_id();
        world.countries.push_back({.id = id, .name = std::move(name), .color = color});
        return id;
    }

    /// Owned and controlled by `owner`.
    void give(const std::vector<sim::ProvinceId>& provinces, sim::CountryId owner) {
        for (const sim::ProvinceId province : provinces) {
            world.provinces[province].owner = owner;
            world.provinces[province].controller = owner;
        }
    }

    /// A ready division at full strength; its serial follows the last one.
    sim::military::Division& add_division(sim::CountryId owner, sim::ProvinceId location,
                                          sim::content::BattalionCounts battalions = {6, 1, 0, 0}) {
        const sim::DivisionId id{world.next_division++};
        // The reference points into world.divisions, so finish with it before that container
        // changes.
        return world.divisions.emplace_back(sim::military::Division{
            .id = id,
            .template_ = sim::military::Template::create(*sim::content::Content::base(), "Test",
                                                         sim::content::TemplateRole::Custom,
                                                         std::move(battalions)),
            .location = location,
            .owner = owner});
    }
};

} // namespace views
