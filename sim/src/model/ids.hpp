#pragma once

#include "support/id.hpp"
#include "support/numbers.hpp"

// Records refer to each other by these identifiers only, never by pointer.

namespace sim {

// Positions in lists that never change during a game.
using ProvinceId = Id<struct ProvinceTag, u32>;
using StateId = Id<struct StateTag, u32>;
using CountryId = Id<struct CountryTag, u16>;

// Serial numbers: handed out in ascending order and never again, so their lists stay sorted.
using DivisionId = Id<struct DivisionTag, u32>;
using ArmyId = Id<struct ArmyTag, u32>;
using CommanderId = Id<struct CommanderTag, u32>;

} // namespace sim
