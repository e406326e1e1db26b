/*
 * Turns a few lines of text into a full simulation for rule tests, and gives the shortcuts that
 * bring such a game into the state a test needs. Building takes two passes: the geography is drawn
 * from the map, then a world is filled from that geography, since owners and capitals are looked
 * up through its states. The helpers after that act on the game passed to them and keep nothing
 * themselves. Some write straight into the world and skip the rules for orders, while sending and
 * applying go through the game's own commands.
 */
#include "sketch.hpp"

#include "json/writer.hpp"
#include "model/saved_fields.hpp"
#include "support/search.hpp"
#include "support/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace sim::sketch {
namespace {

constexpr char SEA = '~';

// Converts province numbers to places on the grid: with 3 columns, province 4 is in column 1 (4 %
// 3) and row 1 (4 / 3). The column count must not be zero, which measure ensures.
struct Layout {
    u32 columns = 0;
    u32 rows = 0;

    u32 count() const { return columns * rows; }
    u32 column(ProvinceId province) const { return province.value % columns; }
    u32 row(ProvinceId province) const { return province.value / columns; }
};

Layout measure(const Sketch& sketch) {
    if (sketch.map.empty() || sketch.map.front().empty()) {
        stop("a sketch needs a map");
    }
    const Layout layout{static_cast<u32>(sketch.map.front().size()),
                        static_cast<u32>(sketch.map.size())};
    // Lengths must agree because symbol indexes every row by the width of the first.
    for (const std::string& row : sketch.map) {
        if (row.size() != layout.columns) {
            stop("every row of a sketch is as long as the first");
        }
    }
    return layout;
}

char symbol(const Sketch& sketch, const Layout& layout, ProvinceId province) {
    return sketch.map[layout.row(province)][layout.column(province)];
}

std::optional<StateId> state_of(char symbol) {
    if (symbol == SEA) {
        return std::nullopt;
    }
    return StateId::from(symbol - 'a');
}

// The tests against the edges keep the unsigned column and row from wrapping below zero. On a map
// 3 wide and 2 high, province 1 gets 0, 2 and 4.
std::vector<ProvinceId> neighbors_in(const Layout& layout, ProvinceId province) {
    const u32 x = layout.column(province);
    const u32 y = layout.row(province);
    std::vector<ProvinceId> neighbors;
    const auto add = [&](u32 column, u32 row) {
        neighbors.push_back({row * layout.columns + column});
    };
    // Ascending: up, left, right, down.
    if (y > 0) {
        add(x, y - 1);
    }
    if (x > 0) {
        add(x - 1, y);
    }
    if (x + 1 < layout.columns) {
        add(x + 1, y);
    }
    if (y + 1 < layout.rows) {
        add(x, y + 1);
    }
    return neighbors;
}

geo::Point center_of(const Layout& layout, ProvinceId province) {
    // Cells 0 to 9 have their middle at 4.5, so a province in column 1 has its centre at x = 14.5.
    constexpr float MIDDLE = (PROVINCE_SIDE - 1) / 2.0F;
    return {static_cast<float>(layout.column(province) * PROVINCE_SIDE) + MIDDLE,
            static_cast<float>(layout.row(province) * PROVINCE_SIDE) + MIDDLE};
}

void draw_cells(const Layout& layout, geo::Geography& geo) {
    geo.width = layout.columns * PROVINCE_SIDE;
    geo.height = layout.rows * PROVINCE_SIDE;
    geo.params.width = geo.width;
    geo.params.height = geo.height;
    for (u32 y = 0; y < geo.height; ++y) {
        for (u32 x = 0; x < geo.width; ++x) {
            // Whole-number division finds the row and column of the province first: with 3
            // columns, the cell at x = 25, y = 12 belongs to province 1 * 3 + 2 = 5.
            const ProvinceId province{y / PROVINCE_SIDE * layout.columns + x / PROVINCE_SIDE};
            geo.province_map.push_back(province);
            geo.elevation.push_back(geo.provinces[province].is_land() ? 128 : 0);
        }
    }
}

/// Numbers the landmasses by their lowest province, as the map generator does.
void find_landmasses(geo::Geography& geo) {
    for (geo::ProvinceGeo& start : geo.provinces) {
        if (!start.is_land() || start.landmass) {
            continue;
        }
        start.landmass = geo.landmasses;
        std::vector<ProvinceId> queue{start.id};
        while (!queue.empty()) {
            const ProvinceId here = queue.back();
            queue.pop_back();
            for (const ProvinceId next : geo.provinces[here].neighbors) {
                geo::ProvinceGeo& neighbor = geo.provinces[next];
                if (neighbor.is_land() && !neighbor.landmass) {
                    // Marked when queued, not when taken out, so that a province reached from two
                    // sides enters the queue once.
                    neighbor.landmass = geo.landmasses;
                    queue.push_back(next);
                }
            }
        }
        ++geo.landmasses;
    }
}

void group_states(geo::Geography& geo) {
    for (const geo::ProvinceGeo& province : geo.provinces) {
        if (!province.state) {
            continue;
        }
        // Letters can turn up in any order, so the list grows as far as the one met: a map that
        // begins with 'c' creates states 0, 1 and 2 at once.
        while (geo.states.size() <= province.state->value) {
            geo.states.push_back({.id = geo.states.next_id()});
        }
        geo::StateGeo& state = geo.states[*province.state];
        // Provinces come in ascending order, so the first one met is the lowest. Its landmass must
        // be known by now, and it stands for the whole state even if the state spans several.
        if (state.provinces.empty()) {
            state.seat = province.id;
            state.center = province.center;
            state.landmass = *province.landmass;
            state.name = concat("State ", state.id.value);
        }
        state.provinces.push_back(province.id);
    }
    for (const geo::ProvinceGeo& province : geo.provinces) {
        for (const ProvinceId next : province.neighbors) {
            const std::optional<StateId> other = geo.provinces[next].state;
            if (province.state && other && other != province.state) {
                std::vector<StateId>& neighbors = geo.states[*province.state].neighbors;
                if (!contains(neighbors, *other)) {
                    neighbors.push_back(*other);
                }
            }
        }
    }
    for (geo::StateGeo& state : geo.states) {
        // Catches a letter left out: "ac" creates state 1 on the way to state 2, but no province
        // ever fills it.
        if (state.provinces.empty()) {
            stop(concat("state ", state.id.value, " of a sketch has no province"));
        }
        std::ranges::sort(state.neighbors);
    }
}

geo::Geography draw_map(const Sketch& sketch) {
    const Layout layout = measure(sketch);
    geo::Geography geo;
    for (u32 number = 0; number < layout.count(); ++number) {
        const ProvinceId id{number};
        const std::optional<StateId> state = state_of(symbol(sketch, layout, id));
        geo.provinces.push_back({
            .name = concat("Province ", number),
            .neighbors = neighbors_in(layout, id),
            .state = state,
            .center = center_of(layout, id),
            .id = id,
            .area = PROVINCE_SIDE * PROVINCE_SIDE,
            .kind = state ? geo::ProvinceKind::Land : geo::ProvinceKind::Sea,
            .terrain = state ? geo::Terrain::Plains : geo::Terrain::Ocean,
        });
    }
    // A second pass, because the neighbours to the right and below do not exist yet while
    // provinces are being added. The edge of the map is no coast; only a sea neighbour counts.
    for (geo::ProvinceGeo& province : geo.provinces) {
        province.coastal =
            province.is_land() && std::ranges::any_of(province.neighbors, [&](ProvinceId next) {
                return !geo.provinces[next].is_land();
            });
    }
    // Landmasses come before states, which copy the landmass of their first province.
    find_landmasses(geo);
    group_states(geo);
    draw_cells(layout, geo);
    geo.steps = geo::Steps(geo.provinces);
    return geo;
}

world::WorldState populate(const Sketch& sketch, const geo::Geography& geo,
                           const content::Content& content) {
    world::WorldState world{
        .date = date::GameDate::create(1936, 1, 1, 0),
        .provinces = IdList<ProvinceId, world::ProvinceState>(geo.provinces.size()),
        .supply = IdList<ProvinceId, u16>(geo.provinces.size(), PERMILLE),
        .rng = rng::Rng::create(1936),
    };
    for (std::size_t count = 0; count < geo.states.size(); ++count) {
        world.states.push_back({
            .infrastructure = INFRASTRUCTURE,
            .deposits = content::ResourceAmounts(content.resources.size()),
        });
    }
    for (const geo::ProvinceGeo& province : geo.land_provinces()) {
        world.provinces[province.id].population = INHABITANTS;
    }
    // A country's id is its position in the list. The letters must be of states that the map
    // draws, since seats and provinces are looked up by them. If two countries name the same
    // letter, the later one ends up with the state.
    for (const std::string& states : sketch.countries) {
        const CountryId id = world.countries.next_id();
        const world::Country& country = world.countries.emplace_back(world::Country{
            .id = id,
            .tag = concat('C', id.value),
            .name = concat("Country ", id.value),
            .capital = states.empty() ? ProvinceId{0} : geo.states[*state_of(states[0])].seat,
            .alive = !states.empty(),
            .ai = false,
            .economy = economy::Economy::create(content),
            .military = military::Military::create(content),
        });
        for (const char letter : states) {
            for (const ProvinceId province : geo.states[*state_of(letter)].provinces) {
                world.provinces[province].owner = country.id;
                world.provinces[province].controller = country.id;
            }
        }
    }
    return world;
}

} // namespace

sim::Simulation build(const Sketch& sketch, std::shared_ptr<const content::Content> content) {
    geo::Geography geo = draw_map(sketch);
    world::WorldState world = populate(sketch, geo, *content);
    // Moved only now, because populate reads both the geography and the content.
    return {.content = std::move(content), .geo = std::move(geo), .world = std::move(world)};
}

DivisionId raise(sim::Simulation& game, CountryId owner, ProvinceId location,
                 military::TemplateIndex design) {
    // The final 0 makes the division ready at once; the supply tests pass 5 to get a recruit.
    return game.world.spawn_division(owner, design, location, 0);
}

military::Division& division(sim::Simulation& game, DivisionId id) {
    military::Division* found = game.world.division_mut(id);
    if (!found) {
        stop(concat("no division ", id.value));
    }
    return *found;
}

// Enters the war directly, dated now, with no order to be judged.
void declare_war(sim::Simulation& game, CountryId attacker, CountryId defender) {
    game.world.wars.push_back({attacker, defender, game.world.date});
}

void occupy(sim::Simulation& game, ProvinceId province, CountryId occupier) {
    game.world.provinces[province].controller = occupier;
}

// The order is given in the name of the division's owner. A refusal fails the test, but
// ASSERT_TRUE returns only from this function, so the caller runs on.
void send(sim::Simulation& game, DivisionId id, ProvinceId target) {
    const Verdict verdict = apply(game, sim::MoveDivision{division(game, id).owner, id, target});
    ASSERT_TRUE(verdict) << verdict.error();
}

Verdict apply(sim::Simulation& game, const sim::Command& order) {
    sim::TickReport report;
    return game.apply(order, report);
}

// One tick is one hour, so 24 of them cross exactly one midnight. Their reports are dropped.
void run_hours(sim::Simulation& game, u32 hours) {
    for (u32 hour = 0; hour < hours; ++hour) {
        game.tick();
    }
}

std::vector<std::string> written(const std::vector<sim::Command>& orders) {
    std::vector<std::string> texts(orders.size());
    std::ranges::transform(orders, texts.begin(),
                           [](const sim::Command& order) { return json::to_text(order); });
    return texts;
}

// The views own no text, so whatever holds the messages must outlive the result.
std::vector<std::string_view> messages(const sim::TickReport& report) {
    std::vector<std::string_view> texts(report.rejected.size());
    std::ranges::transform(report.rejected, texts.begin(), &sim::Rejection::message);
    return texts;
}

} // namespace sim::sketch
