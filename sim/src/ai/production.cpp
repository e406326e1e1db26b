#include "ai/steps.hpp"
#include "rules/economy.hpp"

#include <algorithm>

namespace sim::ai {
namespace {

using content::EquipmentId;

/// An input that the country does not extract must be in store for this long, for one factory.
constexpr u64 RESERVE_DAYS = 60;

/// Targets and deficits are counted in thousandths of a factory.
constexpr i64 ONE_FACTORY = 1000;

/// A production line as the plan would have it.
struct Line {
    EquipmentId kind;
    u32 factories = 0;
    i64 target = 0;
    bool candidate = false; ///< may be given factories

    i64 deficit() const { return target - ONE_FACTORY * factories; }
};

bool has_inputs(const content::EquipmentDef& equipment, const content::ResourceAmounts& income,
                const content::ResourceAmounts& stockpile) {
    return std::ranges::all_of(equipment.resources.ids(), [&](content::ResourceId resource) {
        return income[resource] > 0 ||
               stockpile[resource] >= RESERVE_DAYS * equipment.resources[resource];
    });
}

/// The lines as they are, each candidate with its share of `factories` as its target.
std::vector<Line> survey_lines(const content::Content& content, const economy::Economy& economy,
                               const content::ResourceAmounts& income, u32 factories) {
    std::vector<Line> lines;
    lines.reserve(content.equipment.size());
    for (const EquipmentId kind : content.equipment.ids()) {
        const content::EquipmentDef& equipment = content.equipment[kind];
        lines.push_back({
            .kind = kind,
            .factories = economy.lines[kind].factories,
            .candidate =
                equipment.ai_weight > 0 && has_inputs(equipment, income, economy.stockpile),
        });
    }
    if (!contains(lines, true, &Line::candidate)) {
        lines.front().candidate = true;
    }

    const auto weight = [&](const Line& line) {
        return line.candidate ? content.equipment[line.kind].ai_weight : 0;
    };
    u32 total_weight = 0;
    for (const Line& line : lines) {
        total_weight += weight(line);
    }
    for (Line& line : lines) {
        // Only weights whose sum wraps come near this bound; it keeps the signed sums in range.
        constexpr u64 MAX_TARGET = u64{1} << 60;
        const u64 share = u64{factories} * weight(line) * ONE_FACTORY / std::max(total_weight, 1U);
        line.target = static_cast<i64>(std::min(share, MAX_TARGET));
    }
    return lines;
}

/// The candidate with the largest deficit; the first among equals.
Line& neediest(std::vector<Line>& lines) {
    return *std::ranges::max_element(
        lines, {}, [](const Line& line) { return std::pair(line.candidate, line.deficit()); });
}

/// How many factories would bring a candidate's deficit down to `level`, counting up to `limit`.
i64 factories_to_reach(const Line& line, i64 level, i64 limit) {
    const i64 excess = line.candidate ? std::max<i64>(line.deficit() - level, 0) : 0;
    return std::min((excess + ONE_FACTORY - 1) / ONE_FACTORY, limit);
}

/// Gives `spare` factories, one after the other, to whichever line is `neediest` then.
///
/// That wears the deficits down from the top, so instead of stepping (a save may hold billions of
/// factories) this finds the lowest level that `spare` factories bring them all down to. What is
/// left then is too little for all the lines that stand exactly at that level; the first get it.
void fill(std::vector<Line>& lines, i64 spare) {
    const auto within_reach = [&](i64 level) {
        i64 needed = 0;
        for (const Line& line : lines) {
            needed += factories_to_reach(line, level, spare + 1);
        }
        return needed <= spare;
    };
    i64 level = neediest(lines).deficit();
    for (i64 too_low = level - ONE_FACTORY * (spare + 1); too_low + 1 < level;) {
        const i64 middle = too_low + (level - too_low) / 2;
        (within_reach(middle) ? level : too_low) = middle;
    }

    for (const i64 down_to : {level, level - 1}) {
        for (Line& line : lines) {
            const i64 given = factories_to_reach(line, down_to, spare);
            line.factories += static_cast<u32>(given);
            spare -= given;
        }
    }
}

/// Moves at most one factory, since a moved factory starts learning anew.
void rebalance(std::vector<Line>& lines) {
    Line& donor = *std::ranges::min_element(
        lines, {}, [](const Line& line) { return std::pair(line.factories == 0, line.deficit()); });
    Line& receiver = neediest(lines);
    if (donor.factories > 0 && receiver.deficit() - donor.deficit() > ONE_FACTORY) {
        --donor.factories;
        ++receiver.factories;
    }
}

} // namespace

void plan_production(const Situation& situation, const world::Country& country, Orders& orders) {
    const content::Content& content = situation.content;
    const std::span<const StateId> held = situation.held_states[country.id];
    const u32 factories = economy::industry(content, situation.world, held).military;

    std::vector<Line> lines = survey_lines(
        content, country.economy, economy::total_income(content, situation.world, held), factories);
    fill(lines, saturating_sub(factories, country.economy.assigned_factories()));
    rebalance(lines);

    // Cuts come first: they free the factories that the increases need.
    for (const auto change : {std::strong_ordering::less, std::strong_ordering::greater}) {
        for (const Line& line : lines) {
            if ((line.factories <=> country.economy.lines[line.kind].factories) == change) {
                orders.emplace_back(sim::SetProduction{country.id, line.kind, line.factories});
            }
        }
    }
}

} // namespace sim::ai
