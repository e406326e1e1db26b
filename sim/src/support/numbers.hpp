#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

namespace sim {

// The width of a figure is part of the rules: unsigned arithmetic wraps at it, and saves store it.
using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i32 = std::int32_t;
using i64 = std::int64_t;

/// 100 %, in the thousandths that strength, supply, efficiency and bonuses are counted in.
inline constexpr u32 PERMILLE = 1000;

/// Truncates toward zero and saturates at the ends of `Int`; not-a-number gives 0.
/// A plain cast is undefined for all of those, and processors really do differ.
template <std::integral Int, std::floating_point Real>
constexpr Int saturate(Real value) {
    using Limits = std::numeric_limits<Int>;
    if (value >= static_cast<Real>(Limits::max())) {
        return Limits::max();
    }
    if (value > static_cast<Real>(Limits::min())) {
        return static_cast<Int>(value);
    }
    return value < 0 ? Limits::min() : Int{0};
}

/// `a - b`, stopping at 0.
template <std::unsigned_integral Int>
constexpr Int saturating_sub(Int a, Int b) {
    return a > b ? static_cast<Int>(a - b) : Int{0};
}

/// The share of `need` that `stock` covers, in permille: at most 1000, as it is without a need.
constexpr u64 permille_covered(u64 stock, u64 need) {
    return need == 0 ? PERMILLE : std::min<u64>(stock * PERMILLE / need, PERMILLE);
}

/// `a / b`, rounded up. `b` is not 0.
template <std::unsigned_integral Int>
constexpr Int divide_up(Int a, Int b) {
    return static_cast<Int>(a / b + (a % b != 0 ? 1U : 0U));
}

/// `a / b`, rounded toward negative infinity. `b` is positive.
constexpr i64 divide_down(i64 a, i64 b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

/// The remainder that goes with `divide_down`: from 0 to `b - 1`, also for a negative `a`.
constexpr i64 modulo(i64 a, i64 b) {
    return a % b + (a % b < 0 ? b : 0);
}

} // namespace sim
