/*
 * Splits the land of a map into landmasses and those into states. `number_landmasses` has to run
 * first, since `build_states` deals out seats landmass by landmass. The states grow outwards from
 * their seats at a cost set by distance and terrain, and the membership is written into both
 * provinces and states. Neighbours and centres come last, because they are read from that finished
 * membership.
 */
#include "worldgen/states.hpp"

#include "support/search.hpp"
#include "worldgen/expansion.hpp"
#include "worldgen/spread.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace sim::mapgen {
namespace {

// Sets the number of seats and does not cap the size: growth goes by cost, so a state may end with
// more provinces or fewer.
constexpr std::size_t PROVINCES_PER_STATE = 7;

/// What it costs a state to spread over one cell of each `Terrain`. Not taken from the content: a
/// map depends on its parameters alone.
constexpr std::array<u64, geo::TERRAIN_COUNT> TERRAIN_COSTS = {10, 10, 15, 18, 35, 13, 22, 16};

using Seats = IdList<StateId, ProvinceId>;

// The place of a seat in the result is the id of its state. `spread_picks` needs at least one
// item, so each number below `landmasses` must belong to some province.
Seats choose_seats(const Provinces& provinces, u32 landmasses, rng::Rng& rng) {
    std::vector<std::vector<ProvinceId>> members(landmasses);
    for (const geo::ProvinceGeo& province : provinces) {
        if (province.landmass) {
            members.at(*province.landmass).push_back(province.id);
        }
    }
    Seats seats;
    for (const std::span<const ProvinceId> landmass : members) {
        const std::size_t count = divide_up(landmass.size(), PROVINCES_PER_STATE);
        for (const ProvinceId seat : spread_picks(landmass, count, rng, provinces)) {
            seats.push_back(seat);
        }
    }
    return seats;
}

u64 step_cost(const geo::ProvinceGeo& from, const geo::ProvinceGeo& to) {
    const auto cells = saturate<u64>(std::sqrt(geo::squared_distance(from.center, to.center)));
    // The terrain entered sets the price: 5 cells into terrain of cost 18 make 90, and back into
    // cost 10 make 50. The lower bound keeps a step between very close centres from being free.
    return std::max(cells * TERRAIN_COSTS[index_of(to.terrain)], u64{1});
}

/// No step joins two landmasses, so one search serves them all.
IdList<ProvinceId, std::optional<StateId>> grow_states(const Provinces& provinces,
                                                       const Seats& seats) {
    return expand(seats, provinces.size(), [&](ProvinceId from, StateId, auto step) {
        for (const ProvinceId to : provinces[from].neighbors) {
            if (provinces[to].is_land()) {
                step(to, step_cost(provinces[from], provinces[to]));
            }
        }
    });
}

std::vector<StateId> neighbors_of(const geo::StateGeo& state, const Provinces& provinces) {
    std::vector<StateId> neighbors;
    for (const ProvinceId member : state.provinces) {
        for (const ProvinceId next : provinces[member].neighbors) {
            if (const auto other = provinces[next].state; other && *other != state.id) {
                neighbors.push_back(*other);
            }
        }
    }
    sort_and_deduplicate(neighbors);
    return neighbors;
}

// The mean of the centres weighted by area: areas 1 and 3 at x = 0 and 4 give 12 / 4 = 3. The
// state needs some area, as the total is the divisor.
geo::Point center_of(const geo::StateGeo& state, const Provinces& provinces) {
    double x = 0;
    double y = 0;
    double total = 0;
    for (const ProvinceId member : state.provinces) {
        const geo::ProvinceGeo& province = provinces[member];
        const double area = province.area;
        x += area * static_cast<double>(province.center.x);
        y += area * static_cast<double>(province.center.y);
        total += area;
    }
    return {static_cast<float>(x / total), static_cast<float>(y / total)};
}

} // namespace

u32 number_landmasses(Provinces& provinces) {
    u32 count = 0;
    std::vector<ProvinceId> to_visit;
    const auto claim = [&](geo::ProvinceGeo& province) {
        // The second condition ends the flood, as no province is stacked twice. It also means that
        // provinces must come in without a number.
        const bool is_new = province.is_land() && !province.landmass;
        if (is_new) {
            province.landmass = count;
            to_visit.push_back(province.id);
        }
        return is_new;
    };
    for (geo::ProvinceGeo& first : provinces) {
        if (!claim(first)) {
            continue;
        }
        while (!to_visit.empty()) {
            const ProvinceId visited = to_visit.back();
            to_visit.pop_back();
            for (const ProvinceId next : provinces[visited].neighbors) {
                claim(provinces[next]);
            }
        }
        ++count;
    }
    return count;
}

IdList<StateId, geo::StateGeo> build_states(Provinces& provinces, u32 landmasses, rng::Rng& rng) {
    const Seats seats = choose_seats(provinces, landmasses, rng);
    IdList<StateId, geo::StateGeo> states;
    states.reserve(seats.size());
    for (const ProvinceId seat : seats) {
        // Pushed in the order of the seats, so that these ids are the ones `grow_states` hands
        // out.
        states.push_back(
            {.id = states.next_id(), .seat = seat, .landmass = *provinces[seat].landmass});
    }
    const auto state_of = grow_states(provinces, seats);
    for (geo::ProvinceGeo& province : provinces) {
        province.state = state_of[province.id];
        if (province.state) {
            states[*province.state].provinces.push_back(province.id);
        }
    }
    // A loop of its own, since `neighbors_of` looks at provinces of other states, which must all
    // have been assigned.
    for (geo::StateGeo& state : states) {
        state.neighbors = neighbors_of(state, provinces);
        state.center = center_of(state, provinces);
    }
    return states;
}

} // namespace sim::mapgen
