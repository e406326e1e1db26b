#pragma once

// The orders: the only way in which a player or a computer opponent changes a game.
// `country` is the country that gives the order, except in `SetOwner`.

#include "content/definitions.hpp"
#include "model/ids.hpp"
#include "model/military.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sim::sim {

/// Hands a province to `country`.
struct SetOwner {
    ProvinceId province;
    CountryId country;
};

struct SetProduction {
    CountryId country;
    content::EquipmentId equipment;
    u32 factories = 0;
};

struct QueueConstruction {
    CountryId country;
    StateId state;
    content::ConstructionId kind;
};

struct CancelConstruction {
    CountryId country;
    u32 index = 0; ///< position in the queue
};

struct SetTemplate {
    CountryId country;
    std::optional<military::TemplateIndex> index; ///< the one to replace; none adds a new one
    std::string name;
    content::BattalionCounts battalions;
};

struct RecruitDivision {
    CountryId country;
    military::TemplateIndex template_;
    ProvinceId province;
};

struct MoveDivision {
    CountryId country;
    DivisionId division;
    ProvinceId target;
};

struct StopDivision {
    CountryId country;
    DivisionId division;
};

struct DeclareWar {
    CountryId country;
    CountryId target;
};

struct SetAi {
    CountryId country;
    bool enabled = false;
};

struct CreateArmy {
    CountryId country;
};

struct DisbandArmy {
    CountryId country;
    ArmyId army;
};

struct AssignToArmy {
    CountryId country;
    std::optional<ArmyId> army; ///< none takes the divisions out of any army
    std::vector<DivisionId> divisions;
};

struct AssignCommander {
    CountryId country;
    ArmyId army;
    std::optional<CommanderId> commander; ///< none leaves the army without one
};

using Command = std::variant<SetOwner, SetProduction, QueueConstruction, CancelConstruction,
                             SetTemplate, RecruitDivision, MoveDivision, StopDivision, DeclareWar,
                             SetAi, CreateArmy, DisbandArmy, AssignToArmy, AssignCommander>;

inline CountryId country_of(const Command& order) {
    return std::visit([](const auto& kind) { return kind.country; }, order);
}

} // namespace sim::sim
