#include "ai/steps.hpp"
#include "rules/command.hpp"

namespace sim::ai {
namespace {

/// At most an armyful: no army could ever take more, and the rest get their turn on later days.
std::vector<DivisionId> unassigned_divisions(const Situation& situation, CountryId country,
                                             u64 capacity) {
    std::vector<DivisionId> ids;
    for (const military::Division* division : situation.divisions_of[country]) {
        if (!division->army && division->is_ready() && ids.size() < capacity) {
            ids.push_back(division->id);
        }
    }
    return ids;
}

/// The country's smallest army (the first among equals), if that has at most `max_size` divisions.
std::optional<ArmyId> smallest_army(const Situation& situation, CountryId country, u64 max_size) {
    std::optional<ArmyId> smallest;
    u64 size_to_beat = max_size + 1;
    const std::vector<command::Army>& armies = situation.world.armies;
    for (std::size_t place = 0; place < armies.size(); ++place) {
        if (armies[place].owner != country) {
            continue;
        }
        if (const u64 size = situation.army_sizes().at(place); size < size_to_beat) {
            smallest = armies[place].id;
            size_to_beat = size;
        }
    }
    return smallest;
}

} // namespace

void assign_to_armies(const Situation& situation, const world::Country& country, Orders& orders) {
    const u64 capacity = command::army_capacity(situation.content.rules);
    std::vector<DivisionId> divisions = unassigned_divisions(situation, country.id, capacity);
    if (divisions.empty()) {
        return;
    }
    if (const auto army = smallest_army(situation, country.id, capacity - divisions.size())) {
        orders.emplace_back(sim::AssignToArmy{country.id, army, std::move(divisions)});
    } else {
        orders.emplace_back(sim::CreateArmy{country.id}); // it takes them tomorrow
    }
}

} // namespace sim::ai
