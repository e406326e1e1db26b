#pragma once

#include "bindings/values.hpp"
#include "model/geo.hpp"

namespace quorvel {

/// A map position as the engine's vector: pixels, x to the right and y downwards.
inline bindings::Vector2 engine_point(sim::geo::Point point) {
    return {point.x, point.y};
}

} // namespace quorvel
