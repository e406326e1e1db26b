#pragma once

#include "model/command.hpp"
#include "model/ids.hpp"
#include "support/date.hpp"

#include <string>
#include <variant>
#include <vector>

namespace sim::war {

/// There is no peace: a war lasts until one side capitulates.
struct War {
    CountryId attacker; ///< who declared it, which matters to no rule
    CountryId defender;
    date::GameDate since;

    bool involves(CountryId country) const { return attacker == country || defender == country; }

    /// The other side, for a country that the war involves.
    CountryId enemy_of(CountryId country) const {
        return attacker == country ? defender : attacker;
    }

    friend bool operator==(const War&, const War&) = default;
};

/// A province contested during one hour. It may name divisions that did not survive that hour.
struct Battle {
    ProvinceId province;
    std::vector<DivisionId> attackers;
    std::vector<DivisionId> defenders;

    friend bool operator==(const Battle&, const Battle&) = default;
};

struct WarDeclared {
    CountryId attacker;
    CountryId defender;

    friend bool operator==(const WarDeclared&, const WarDeclared&) = default;
};

struct Capitulated {
    CountryId country;
    CountryId winner; ///< receives the land that nobody occupied

    friend bool operator==(const Capitulated&, const Capitulated&) = default;
};

struct DivisionDestroyed {
    CountryId owner;
    u32 number = 0;
    std::string template_; ///< the name of its template
    ProvinceId province;

    friend bool operator==(const DivisionDestroyed&, const DivisionDestroyed&) = default;
};

struct CommanderImproved {
    CountryId owner;
    std::string name;
    command::Skill skill = command::Skill::Attack;

    friend bool operator==(const CommanderImproved&, const CommanderImproved&) = default;
};

using Event = std::variant<WarDeclared, Capitulated, DivisionDestroyed, CommanderImproved>;

} // namespace sim::war
