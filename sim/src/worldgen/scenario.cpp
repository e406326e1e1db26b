/*
 * Builds the world a new game starts from by letting each step read what the earlier ones stored
 * in `world`. Capitals and state owners come first, then countries, then provinces with their
 * people, then the economy of each state, which is sized by those people. Only then can a country
 * add up its states to get its production lines, stores, manpower and divisions. Swapping these
 * steps would make a later one read entries that do not exist yet or are still zero.
 */
#include "worldgen/scenario.hpp"

#include "rules/command.hpp"
#include "rules/economy.hpp"
#include "worldgen/countries.hpp"

#include <algorithm>

// All steps draw from one random stream, so their order is part of the result. Content may hold any
// figures; sums and products of them wrap.

namespace sim::scenario {
namespace {

using ProvinceStates = IdList<ProvinceId, world::ProvinceState>;

/// Sets the scenario's stream apart from the map's, which has the same seed.
constexpr u64 STREAM_SALT = 0x5CE7A21000000001;

constexpr u32 BASE_INFRASTRUCTURE = 2;
constexpr u32 MAX_STARTING_INFRASTRUCTURE = 5; // whatever the rules let construction reach
constexpr u64 POPULOUS_STATE = 12'000'000;
constexpr float SOUTH_LATITUDE = 0.6F; // share of the map's height

constexpr u64 PEOPLE_PER_FACTORY = 1'500'000;
constexpr u64 PEOPLE_PER_RECRUIT = 100;
constexpr u64 PEOPLE_PER_DIVISION = 5'000'000;
constexpr u64 MAX_STARTING_DIVISIONS = 20;

/// A percentage around 100, which makes like places differ.
u64 draw_fortune(rng::Rng& rng) {
    return rng.between(60, 140);
}

// Reads the provinces as they stand, so the tripled population of a capital counts only once
// `settle_provinces` is done.
u64 population_of(const geo::StateGeo& state, const ProvinceStates& provinces) {
    u64 population = 0;
    for (const ProvinceId province : state.provinces) {
        population += provinces[province].population;
    }
    return population;
}

// Appends one entry for each province in the order of `geo.provinces`, so that a `ProvinceId`
// finds the same province in both lists.
void settle_provinces(const geo::Geography& geo, const content::Content& content,
                      const StateOwners& owners, world::WorldState& world) {
    for (const geo::ProvinceGeo& province : geo.provinces) {
        const u64 density = content.terrain[province.terrain].density;
        // The division comes last so that little is lost to rounding. An area of 50 at density
        // 1000 with a fortune of 100 gives 50 * 1000 * 100 * 4 / 100 = 200,000 people.
        u64 population = province.area * density * draw_fortune(world.rng) * 4 / 100;
        if (province.coastal) {
            population = population * 13 / 10;
        }
        // A province that belongs to no state has no owner, and so no controller either.
        const auto owner = province.state ? owners[*province.state] : std::nullopt;
        world.provinces.push_back({.owner = owner, .controller = owner, .population = population});
    }
    // Needs its own loop after the first, since a capital can be any province and its entry must
    // exist.
    for (const world::Country& country : world.countries) {
        world.provinces[country.capital].population *= 3;
    }
}

bool is_rough(geo::Terrain terrain) {
    using enum geo::Terrain;
    return terrain == Mountains || terrain == Marsh || terrain == Tundra;
}

void roll_deposits(const geo::Geography& geo, const content::Content& content,
                   const geo::ProvinceGeo& province, rng::Rng& rng,
                   content::ResourceAmounts& deposits) {
    const bool is_south = province.center.y > static_cast<float>(geo.height) * SOUTH_LATITUDE;
    for (const content::DepositRule& rule : content.deposits) {
        const bool applies = rule.terrain == province.terrain && (is_south || !rule.south);
        // The draw happens only if the rule applies, so a change to a rule's terrain or `south`
        // flag also shifts every later draw from the stream.
        if (applies && rng.below(100) < rule.chance) {
            // Adds rather than assigns, as several rules may yield the same resource in one state,
            // from one province or from many.
            deposits[rule.resource] += rng.between(rule.min, rule.max);
        }
    }
}

economy::StateData develop_state(const geo::Geography& geo, const content::Content& content,
                                 const geo::StateGeo& state, world::WorldState& world) {
    const auto owner = world.provinces[state.seat].owner;
    const bool is_capital = owner && world.countries[*owner].capital == state.seat;
    economy::StateData data =
        initial_state_data(geo, content, world.provinces, state.id, is_capital);

    const u64 fortune = draw_fortune(world.rng);
    const u32 coin = world.rng.below(2);
    data.infrastructure =
        static_cast<u8>(std::min(data.infrastructure + coin, MAX_STARTING_INFRASTRUCTURE));
    for (const ProvinceId province : state.provinces) {
        roll_deposits(geo, content, geo.provinces[province], world.rng, data.deposits);
    }

    const u64 population = population_of(state, world.provinces);
    // Whole factories the people can support: 9,000,000 people with a fortune of 120 give
    // 1,080,000,000 / 150,000,000, rounded down to 7.
    const auto budget = static_cast<u32>(fortune * population / (100 * PEOPLE_PER_FACTORY));
    const u32 slots = economy::factory_slots(state, data);
    // Civilian factories take up to two thirds of the slots, and military ones what fits in the
    // rest, up to two fifths of the budget. With 10 slots and a budget of 7 that is min(6, 7) = 6
    // and min(4, 2) = 2. The two together never exceed the slots, but may exceed the budget.
    data.civilian_factories = std::min(2 * slots / 3, budget);
    data.military_factories = std::min(slots - data.civilian_factories, 2 * budget / 5);
    return data;
}

/// Each line gets its share of the factories while they last; the last with a share gets the rest.
void start_production(const content::Content& content, u32 factories, economy::Economy& economy) {
    // Found beforehand, because the loop below must know which line takes the remainder. If no
    // kind has a share it stays empty, and every line gets 0.
    std::optional<content::EquipmentId> last;
    for (const content::EquipmentId kind : content.equipment.ids()) {
        if (content.equipment[kind].start_share != 0) {
            last = kind;
        }
    }
    u32 left = factories;
    for (const content::EquipmentId kind : content.equipment.ids()) {
        const auto share = static_cast<u32>(factories * content.equipment[kind].start_share / 100);
        // Capping at `left` keeps the subtraction below from wrapping when the shares add up to
        // more than 100. With 7 factories and shares of 50, 30 and 20 the lines get 3, 2 and the
        // remaining 2.
        const u32 given = kind == last ? left : std::min(share, left);
        economy.set_line_factories(kind, given, content.rules.efficiency_start);
        left -= given;
    }
}

void fill_stores(const content::Content& content, u64 population, economy::Economy& economy) {
    for (const content::EquipmentId kind : content.equipment.ids()) {
        const content::EquipmentDef& equipment = content.equipment[kind];
        // Reads the factories that `start_production` has just assigned, so it must run first.
        const u64 factory_days =
            economy.lines[kind].factories * content.scenario.starting_stockpile_days;
        for (const content::ResourceId resource : economy.stockpile.ids()) {
            economy.stockpile[resource] += equipment.resources[resource] * factory_days;
        }
        economy.equipment[kind] = population * equipment.start_stock_per_million / 1'000'000;
    }
}

/// The capital, then the seats of the country's other states, ascending.
std::vector<ProvinceId> garrisons(const geo::Geography& geo, std::span<const StateId> states,
                                  ProvinceId capital) {
    std::vector<ProvinceId> seats{capital};
    for (const StateId state : states) {
        if (geo.states[state].seat != capital) {
            seats.push_back(geo.states[state].seat);
        }
    }
    // Skips the first element to keep the capital in front; the list always holds at least that
    // one.
    std::sort(seats.begin() + 1, seats.end());
    return seats;
}

void provide_for(const geo::Geography& geo, const content::Content& content,
                 world::WorldState& world, world::Country& country) {
    const std::vector<StateId> states = economy::owned_states(geo, world, country.id);
    u32 factories = 0;
    u64 population = 0;
    for (const StateId state : states) {
        factories += world.states[state].military_factories;
        population += population_of(geo.states[state], world.provinces);
    }
    start_production(content, factories, country.economy);
    fill_stores(content, population, country.economy);
    country.military.manpower = population / PEOPLE_PER_RECRUIT;

    // Falls back to the template at index 0 if the content has none for the line role.
    const auto line = military::TemplateIndex::from(
        content.template_for(content::TemplateRole::Line).value_or(0));
    const std::vector<ProvinceId> seats = garrisons(geo, states, country.capital);
    // At least one division even for a tiny country: 3,000,000 people give 0, raised to 1, while
    // 12,000,000 give 2 and 200,000,000 give 40, cut to 20.
    const u64 divisions =
        std::clamp(population / PEOPLE_PER_DIVISION, u64{1}, MAX_STARTING_DIVISIONS);
    for (std::size_t i = 0; i < divisions; ++i) {
        // Goes round the seats, so the capital is served first and again after each full round:
        // five divisions on three seats put two in the capital.
        world.spawn_division(country.id, line, seats[i % seats.size()], 0);
    }
}

} // namespace

economy::StateData initial_state_data(const geo::Geography& geo, const content::Content& content,
                                      const ProvinceStates& provinces, StateId state,
                                      bool is_capital) {
    const std::vector<ProvinceId>& members = geo.states[state].provinces;
    const auto rough = std::ranges::count_if(
        members, [&](ProvinceId member) { return is_rough(geo.provinces[member].terrain); });
    // Stays between 1 and 4 through the adjustments below, so the unsigned subtraction cannot
    // wrap.
    u32 infrastructure = BASE_INFRASTRUCTURE;
    infrastructure += is_capital ? 1U : 0U;
    infrastructure += population_of(geo.states[state], provinces) > POPULOUS_STATE ? 1U : 0U;
    // Strictly more than half must be rough: 3 of 5 provinces cost a level, 2 of 4 do not.
    infrastructure -= 2 * rough > std::ssize(members) ? 1U : 0U;
    return {
        .infrastructure = static_cast<u8>(infrastructure),
        .deposits = content::ResourceAmounts(content.resources.size()),
    };
}

world::WorldState initial_state(const geo::Geography& geo, const content::Content& content) {
    const content::Scenario& start = content.scenario;
    world::WorldState world{
        .date = date::GameDate::create(start.start_year, start.start_month, start.start_day, 0),
        .supply = IdList<ProvinceId, u16>(geo.provinces.size(), PERMILLE),
        .rng = rng::Rng::create(geo.params.seed ^ STREAM_SALT),
    };

    const Capitals capitals = choose_capitals(geo, world.rng);
    const StateOwners owners = divide_states(geo, content, capitals, world.rng);
    world.countries = found_countries(geo, content, capitals, world.rng);
    settle_provinces(geo, content, owners, world);
    for (const geo::StateGeo& state : geo.states) {
        world.states.push_back(develop_state(geo, content, state, world));
    }
    for (world::Country& country : world.countries) {
        provide_for(geo, content, world, country);
    }
    // A separate loop, so that every country has its economy and divisions before the first one is
    // organized.
    for (const CountryId country : world.countries.ids()) {
        command::organize(geo, content, world, country);
    }
    return world;
}

} // namespace sim::scenario
