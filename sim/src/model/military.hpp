#pragma once

#include "content/content.hpp"
#include "model/command.hpp"
#include "model/ids.hpp"
#include "support/stop.hpp"

#include <optional>
#include <string>
#include <vector>

namespace sim::military {

/// The sums over a template's battalions.
struct TemplateStats {
    u64 manpower = 0;
    content::EquipmentAmounts equipment;
    u64 speed = 0; ///< milli-pixels an hour, of the slowest battalion
    u64 attack = 0;
    u64 defense = 0;
    u32 width = 0;
    u64 armor_permille = 0; ///< share of armoured battalions
    u64 supply = 0;         ///< units a day
    u64 fuel = 0;           ///< units a day

    friend bool operator==(const TemplateStats&, const TemplateStats&) = default;
};

/// A mix of battalions that divisions are raised from.
struct Template {
    std::string name;
    content::TemplateRole role = content::TemplateRole::Custom;
    content::BattalionCounts battalions;
    TemplateStats stats;

    /// Derives `stats` from the counts.
    static Template create(const content::Content& content, std::string name,
                           content::TemplateRole role, content::BattalionCounts battalions);

    /// The templates that every country starts with.
    static std::vector<Template> defaults(const content::Content& content);

    bool is_empty() const;

    friend bool operator==(const Template&, const Template&) = default;
};

/// A position in a country's list of templates.
using TemplateIndex = Id<struct TemplateTag, u32>;

struct Military {
    u64 manpower = 0;
    IdList<TemplateIndex, Template> templates;
    u32 raised = 0; ///< divisions ever raised

    static Military create(const content::Content& content);

    friend bool operator==(const Military&, const Military&) = default;
};

/// A move order.
struct Movement {
    std::vector<ProvinceId> path; ///< the provinces still to enter; never empty
    u64 progress = 0;             ///< route cost covered toward the first of them

    ProvinceId next() const { return remaining().front(); }
    ProvinceId destination() const { return remaining().back(); }

    friend bool operator==(const Movement&, const Movement&) = default;

private:
    const std::vector<ProvinceId>& remaining() const {
        if (path.empty()) {
            stop("a move order has no path");
        }
        return path;
    }
};

/// The fields are laid out for the passes over every division: whether it has a move order, and
/// all from its location on, share the record's last 64 bytes, one cache line as the record is
/// aligned. That is why the owner comes last. The saved form follows the field table, not this
/// order.
struct alignas(64) Division {
    DivisionId id;
    u32 number = 0;     ///< shown to players; counts within the country
    Template template_; ///< its own copy: later changes to the country's do not reach it
    std::optional<Movement> movement;
    ProvinceId location;
    u32 training = 0; ///< hours left
    u32 strength = PERMILLE;
    u32 organization = PERMILLE;
    u32 supply = PERMILLE; ///< share of its need that it receives
    /// May name an army that is gone: a country that is annexed away keeps its divisions but
    /// loses its armies.
    std::optional<ArmyId> army;
    command::CommandBonus bonus;
    CountryId owner;

    bool is_ready() const { return training == 0; }

    friend bool operator==(const Division&, const Division&) = default;
};

} // namespace sim::military
