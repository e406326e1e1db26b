#pragma once

// Where each country's name is written on the map: along a gently curved baseline through its
// largest connected territory, at a size that fits it.

#include "model/geo.hpp"
#include "model/world.hpp"

#include <array>
#include <string>
#include <vector>

namespace views {

/// The text runs in a frame centred on `origin` and turned by `angle`: its u axis points along
/// (cos angle, sin angle), its v axis along (−sin angle, cos angle), in map pixels. The baseline
/// is v = a u² + b u + c, for u from `u_from` to `u_to`.
struct CountryLabel {
    std::string text;
    sim::geo::Point origin;       ///< the area-weighted centre of the region
    double angle = 0;             ///< radians, within ±1.05
    std::array<float, 3> curve{}; ///< a, b, c
    double u_from = 0;
    double u_to = 0;
    double font_size = 0; ///< map pixels, 6 to 90
};

/// One label for each living country whose largest region covers at least 300 cells, in country
/// order. Ownership counts, not control.
std::vector<CountryLabel> country_labels(const sim::geo::Geography& geo,
                                         const sim::world::WorldState& world);

} // namespace views
