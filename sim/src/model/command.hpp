#pragma once

// Armies and their commanders. (The orders that players give are in orders.hpp.)

#include "model/ids.hpp"

#include <array>
#include <optional>
#include <string>

namespace sim::command {

/// The lanes of a commander's skills, and of the bonus they give.
enum class Skill : u8 { Attack, Defense, Logistics, Planning };

/// An army and its commander always name each other.
struct Army {
    ArmyId id;
    CountryId owner;
    u32 number = 0; ///< shown to players; counts within the country
    std::optional<CommanderId> commander;

    friend bool operator==(const Army&, const Army&) = default;
};

struct Commander {
    CommanderId id;
    CountryId owner;
    std::string name;
    u8 aggression = 0;                    ///< 0 to 100; only for show
    std::array<u8, 4> skills{1, 1, 1, 1}; ///< levels 1 to 5, in the order of `Skill`
    u32 experience = 0;                   ///< hours in which the army fought
    std::optional<ArmyId> army;

    friend bool operator==(const Commander&, const Commander&) = default;
};

/// What a commander gives each division of the army, as permille multipliers.
struct CommandBonus {
    u32 attack = PERMILLE;
    u32 defense = PERMILLE;
    u32 logistics = PERMILLE; ///< on the supply received
    u32 planning = PERMILLE;  ///< on the recovery of organisation

    friend bool operator==(const CommandBonus&, const CommandBonus&) = default;
};

} // namespace sim::command
