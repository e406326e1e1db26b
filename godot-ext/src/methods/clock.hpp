#pragma once

// How real time becomes game hours.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace quorvel {

/// Game hours per real second, by speed.
inline constexpr std::array<double, 5> HOURS_PER_SECOND{2, 6, 24, 72, 240};

/// Bounds the work of one call after a long frame; the hours beyond it are dropped.
inline constexpr std::size_t MAX_TICKS_PER_ADVANCE = 480;

/// Speeds below the slowest count as the slowest, those above the fastest as the fastest.
constexpr double hours_per_second(std::int64_t speed) {
    const auto fastest = static_cast<std::int64_t>(HOURS_PER_SECOND.size() - 1);
    return HOURS_PER_SECOND.at(
        static_cast<std::size_t>(std::clamp<std::int64_t>(speed, 0, fastest)));
}

/// The hours not yet simulated after `delta` more real seconds. Seconds that are no number, or that
/// would take the hours to minus infinity, count as none: from either no later call could ever
/// bring the hours back to a tick.
inline double accumulate(double hours, double delta, std::int64_t speed) {
    const double added = delta * hours_per_second(speed);
    const double sum = added + hours;
    if (std::isnan(sum) || sum == -std::numeric_limits<double>::infinity()) {
        return hours;
    }
    return sum;
}

} // namespace quorvel
