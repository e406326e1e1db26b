#pragma once

// A save regenerates its map, so every operation here rounds on its own, in the order written.

#include "support/numbers.hpp"

#include <span>
#include <vector>

namespace sim::noise {

/// Hashed values on the integer lattice, smoothly interpolated; in [0, 1].
float value(u32 seed, float x, float y);

/// The weighted mean of `octaves` layers of `value`, each twice as fine and half as strong as the
/// one before; in [0, 1].
float fbm(u32 seed, float x, float y, u32 octaves);

/// Rises from 0 to 1 as `t` does, and is flat at both ends.
constexpr float smoothstep(float t) {
    return (3.0F - (t + t)) * (t * t);
}

/// `fbm` for a row of points at a time, to the bit.
///
/// `value` interpolates along x first, and those results depend on y only through the two lattice
/// lines around it. They are kept until a row falls between other lines, which leaves one
/// interpolation for each point and octave, in a loop that vectorises.
class FbmRows {
public:
    /// `xs` ascending, and at least one.
    FbmRows(u32 seed, std::span<const float> xs, u32 octaves);
    ~FbmRows();

    /// `fbm` at `y` for each of the `xs`; valid until the next call. Fastest for ascending `y`.
    std::span<const float> row(float y);

private:
    class Band;

    std::vector<Band> bands_; ///< one for each octave
    std::vector<float> row_;
};

} // namespace sim::noise
