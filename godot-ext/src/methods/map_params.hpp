#pragma once

#include "model/map_params.hpp"
#include "support/numbers.hpp"

#include <cstdint>

namespace quorvel {

/// The seed of the game that a new object starts with.
inline constexpr sim::u64 DEFAULT_SEED = 1936;

/// The map of every game that the engine starts: only its seed varies. An engine int gives its
/// 64 bits unchanged, so -1 is the largest seed.
inline sim::mapgen::MapGenParams default_map(std::int64_t seed) {
    return {.seed = static_cast<sim::u64>(seed)};
}

} // namespace quorvel
