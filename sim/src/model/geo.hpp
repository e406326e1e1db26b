#pragma once

#include "content/terrain.hpp"
#include "model/ids.hpp"
#include "model/map_params.hpp"
#include "support/groups.hpp"

#include <cmath>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <vector>

namespace sim::geo {

/// A position in cells: x grows to the right, y downward, toward the warm south.
struct Point {
    float x = 0;
    float y = 0;

    friend bool operator==(Point, Point) = default;
};

constexpr float squared_distance(Point a, Point b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

/// The distance in milli-pixels, the unit of route costs and speeds.
inline u64 milli_distance(Point a, Point b) {
    return saturate<u64>(std::sqrt(squared_distance(a, b)) * 1000.0F);
}

enum class ProvinceKind : u8 { Land, Sea };

/// Exactly the sea provinces have `Terrain::Ocean`, no landmass and no state.
struct ProvinceGeo {
    std::string name;
    std::vector<ProvinceId> neighbors; ///< across a cell edge; ascending and mutual
    std::optional<u32> landmass;
    std::optional<StateId> state;
    Point center; ///< mean of its cells
    ProvinceId id;
    u32 area = 0; ///< cells; at least 1
    ProvinceKind kind = ProvinceKind::Land;
    bool coastal = false; ///< land with a sea neighbour
    Terrain terrain = Terrain::Plains;

    bool is_land() const { return kind == ProvinceKind::Land; }
};

struct StateGeo {
    std::string name;
    std::vector<ProvinceId> provinces; ///< ascending; includes the seat
    std::vector<StateId> neighbors;    ///< ascending and mutual
    Point center;                      ///< mean of its provinces, weighted by area
    StateId id;
    ProvinceId seat; ///< whoever holds this province holds the state
    u32 landmass = 0;
};

/// The way from a province into one of its neighbours.
struct Step {
    ProvinceId to;
    u64 distance = 0; ///< `milli_distance` between their centres
};

/// Two neighbouring provinces.
struct Border {
    ProvinceId first;
    ProvinceId second;
};

/// The ways between neighbouring provinces, measured once for the map.
class Steps {
public:
    Steps() = default;
    explicit Steps(const IdList<ProvinceId, ProvinceGeo>& provinces);

    /// The province's steps, in the order of its `neighbors`.
    std::span<const Step> operator[](Subscript<ProvinceId> province) const {
        return steps_[province];
    }

    /// Every pair of neighbouring land provinces once, the lower first, ascending.
    std::span<const Border> land_borders() const { return land_borders_; }

    /// Every land province with each of its sea neighbours, the land first, ascending.
    std::span<const Border> coasts() const { return coasts_; }

private:
    Groups<ProvinceId, Step> steps_;
    std::vector<Border> land_borders_;
    std::vector<Border> coasts_;
};

/// The fixed geometry of a map: a pure function of `params`, never changed and never saved.
struct Geography {
    std::vector<ProvinceId> province_map; ///< one entry a cell, row by row
    std::vector<u8> elevation;            ///< likewise: water 0 to 127, land 128 to 255
    IdList<ProvinceId, ProvinceGeo> provinces;
    IdList<StateId, StateGeo> states;
    Steps steps; ///< of `provinces`, for the route searches and the frontiers
    mapgen::MapGenParams params;
    u32 width = 0;
    u32 height = 0;
    u32 landmasses = 0;

    /// A cell beyond the end of the map stops the call.
    ProvinceId province_at(u32 x, u32 y,
                           std::source_location where = std::source_location::current()) const;

    auto land_provinces() const { return provinces | std::views::filter(&ProvinceGeo::is_land); }
};

} // namespace sim::geo
