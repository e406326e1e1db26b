#pragma once

#include "support/numbers.hpp"

namespace sim::rng {

/// SplitMix64, the only source of chance. Every draw takes exactly one step, and the order of the
/// draws is part of each rule: never put two in one expression, where C++ leaves their order open.
struct Rng {
    static constexpr u64 INCREMENT = 0x9E3779B97F4A7C15;

    u64 state = 0;

    static constexpr Rng create(u64 seed) { return {seed ^ INCREMENT}; }

    constexpr u64 next_u64() {
        state += INCREMENT;
        u64 z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

    constexpr u32 next_u32() { return static_cast<u32>(next_u64() >> 32); }

    /// From 0 to `bound - 1` (0 for a bound of 0). It is slightly uneven; replays depend on that.
    constexpr u32 below(u32 bound) { return static_cast<u32>((u64{next_u32()} * bound) >> 32); }

    /// From `low` to `high`, both included.
    constexpr u32 between(u32 low, u32 high) { return low + below(high - low + 1); }

    /// In [0, 1), in steps of 2^-24.
    constexpr float next_f32() { return static_cast<float>(next_u64() >> 40) * 0x1p-24F; }

    friend bool operator==(Rng, Rng) = default;
};

} // namespace sim::rng
