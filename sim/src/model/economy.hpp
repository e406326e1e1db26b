#pragma once

#include "content/content.hpp"
#include "model/ids.hpp"

#include <vector>

namespace sim::economy {

/// Turns resources into one kind of equipment.
struct ProductionLine {
    u32 factories = 0;
    u32 efficiency = 0;    ///< permille
    u64 progress = 0;      ///< milli-points toward the next unit
    u32 supply = PERMILLE; ///< share of its resource need that was met on the last day
    u64 last_output = 0;   ///< units made on the last day

    friend bool operator==(const ProductionLine&, const ProductionLine&) = default;
};

struct ConstructionProject {
    content::ConstructionId kind;
    StateId state;
    u64 progress = 0; ///< milli-points

    friend bool operator==(const ConstructionProject&, const ConstructionProject&) = default;
};

struct Economy {
    content::ResourceAmounts stockpile;
    content::ResourceAmounts income; ///< what the held states yielded on the last day
    content::ResourceAmounts demand; ///< what the lines needed on the last day
    content::EquipmentAmounts equipment;
    IdList<content::EquipmentId, ProductionLine> lines;
    std::vector<ConstructionProject> construction; ///< the queue, front first

    /// Empty stores and idle lines, sized for `content`.
    static Economy create(const content::Content& content);

    u32 assigned_factories() const;

    /// Added factories arrive at `start_efficiency` and dilute the line's; a line that is emptied
    /// starts over.
    void set_line_factories(content::EquipmentId kind, u32 factories, u32 start_efficiency);

    friend bool operator==(const Economy&, const Economy&) = default;
};

/// The changing side of a state.
struct StateData {
    u8 infrastructure = 0;
    u32 civilian_factories = 0;
    u32 military_factories = 0;
    content::ResourceAmounts deposits; ///< daily extraction at infrastructure 5

    u32 factories() const { return civilian_factories + military_factories; }

    friend bool operator==(const StateData&, const StateData&) = default;
};

/// A finished construction.
struct Completed {
    CountryId country;
    StateId state;
    content::ConstructionId kind;

    friend bool operator==(const Completed&, const Completed&) = default;
};

} // namespace sim::economy
