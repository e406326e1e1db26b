#pragma once

#include "content/definitions.hpp"
#include "content/error.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace sim::content {

/// The positions of `packs`, whose ids are distinct, in load order: first the packs that require
/// nothing, then those that require only these, and so on, each round by ascending id.
Loaded<std::vector<std::size_t>> order_packs(std::span<const PackInfo> packs);

} // namespace sim::content
