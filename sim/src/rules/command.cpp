/*
 * Keeps armies and commanders: their bonuses, experience, creation and removal. An army and its
 * commander name each other, a link that `raise_army` makes on both sides and that the bonus table
 * relies on to find each army's leader in one pass over the commanders. Everything random is drawn
 * from the world's one generator, so the number and order of the draws are part of the result. New
 * serials are appended at the end, which keeps the army list ascending as the table needs.
 */
#include "rules/command.hpp"

#include "support/names.hpp"
#include "support/text.hpp"

#include <algorithm>
#include <tuple>

namespace sim::command {
namespace {

constexpr u8 MAX_SKILL = 5;
constexpr u32 MAX_AGGRESSION = 100;

/// Levels that a new commander has beyond the first in each lane.
constexpr int STARTING_TALENT = 4;

// The first level adds nothing: at 50 per level, skill 3 gives 1000 + 50 * 2 = 1100. The
// saturating subtraction makes skill 0 count like skill 1 instead of wrapping.
CommandBonus bonus_of(const content::Rules& rules, const Commander& commander) {
    const auto lane = [&](Skill skill, u32 per_level) {
        return PERMILLE + per_level * saturating_sub<u32>(commander.skills[index_of(skill)], 1);
    };
    return {
        .attack = lane(Skill::Attack, rules.commander_attack_per_level),
        .defense = lane(Skill::Defense, rules.commander_defense_per_level),
        .logistics = lane(Skill::Logistics, rules.commander_logistics_per_level),
        .planning = lane(Skill::Planning, rules.commander_planning_per_level),
    };
}

/// Raises a drawn one of the skills that can still rise. A master of all draws nothing.
std::optional<Skill> improve(Commander& commander, rng::Rng& rng) {
    // The fixed order of the skills decides which one a given draw picks, so changing it changes
    // the outcome for the same seed.
    std::vector<Skill> open;
    for (const Skill skill : {Skill::Attack, Skill::Defense, Skill::Logistics, Skill::Planning}) {
        if (commander.skills[index_of(skill)] < MAX_SKILL) {
            open.push_back(skill);
        }
    }
    if (open.empty()) {
        return std::nullopt;
    }
    const Skill skill = open[rng.below(static_cast<u32>(open.size()))];
    ++commander.skills[index_of(skill)];
    return skill;
}

// One pass for all countries, for any list whose records have an `owner`; a country without
// records keeps 0.
IdList<CountryId, u64> count_by_owner(const world::WorldState& world, const auto& records) {
    IdList<CountryId, u64> counts(world.countries.size());
    for (const auto& record : records) {
        ++counts[record.owner];
    }
    return counts;
}

} // namespace

u64 army_size(const world::WorldState& world, ArmyId army) {
    return static_cast<u64>(std::ranges::count(world.divisions, army, &military::Division::army));
}

Commander* leader_of(world::WorldState& world, const Army& army) {
    if (!army.commander) {
        return nullptr;
    }
    // The pointer leads into the world's own list, so it must not be kept while commanders are
    // added or removed.
    Commander* commander = world.commander_mut(*army.commander);
    if (!commander) {
        stop(concat("army ", army.id.value, " names a commander who does not exist"));
    }
    return commander;
}

void ArmyBonuses::refresh(const content::Content& content, const world::WorldState& world) {
    if (still_hold(content, world)) {
        return;
    }
    std::tie(first_, none_) = serials_of(world);
    per_level_ = per_level_of(content.rules);
    leads_.clear();
    // With armies 7 to 10, `first_` is 7 and `none_` is 4: slots 0 to 3 are the armies, and slot 4
    // stays neutral for everything else.
    bonuses_.assign(none_ + 1, CommandBonus{});
    // An army and its commander always name each other, so the army that a commander names is the
    // one that names that commander: no search for the commander of each army.
    for (const Commander& commander : world.commanders) {
        // Commanders without an army are noted too, because `still_hold` compares this list with
        // the world's one by one.
        leads_.emplace_back(commander);
        if (!commander.army) {
            continue;
        }
        // The subtraction is unsigned, so a serial below `first_` wraps to a huge slot and fails
        // the same test as one past the end.
        if (const u64 slot = commander.army->value - first_; slot < none_) {
            bonuses_[slot] = bonus_of(content.rules, commander);
        }
    }
}

ArmyBonuses::PerLevel ArmyBonuses::per_level_of(const content::Rules& rules) {
    return {rules.commander_attack_per_level, rules.commander_defense_per_level,
            rules.commander_logistics_per_level, rules.commander_planning_per_level};
}

// Relies on the armies being in ascending order. Serials 3, 5 and 9 give {3, 7}: the gaps are
// counted, as each serial in the span has a slot.
std::pair<u64, u64> ArmyBonuses::serials_of(const world::WorldState& world) {
    if (world.armies.empty()) {
        return {0, 0};
    }
    const u64 first = world.armies.front().id.value;
    return {first, world.armies.back().id.value - first + 1};
}

bool ArmyBonuses::still_hold(const content::Content& content,
                             const world::WorldState& world) const {
    // The cheap comparisons come first. `equal` also fails on lists of different length, so a
    // commander who is added or removed forces a rebuild.
    return serials_of(world) == std::pair(first_, none_) &&
           per_level_of(content.rules) == per_level_ &&
           std::ranges::equal(world.commanders, leads_, {},
                              [](const Commander& commander) { return Lead(commander); });
}

void refresh_bonuses(const content::Content& content, world::WorldState& world) {
    const ArmyBonuses bonuses(content, world);
    for (military::Division& division : world.divisions) {
        refresh_bonus(bonuses, division);
    }
}

std::vector<war::Event> gain_experience(const content::Content& content, world::WorldState& world,
                                        std::vector<ArmyId>& fighting) {
    // Sorting makes the draws below independent of the order in which battles listed the armies,
    // and a duplicate would earn its commander a second hour.
    sort_and_deduplicate(fighting);

    // At least 1, as a rule of 0 would make the remainder below divide by zero.
    const u32 hours_per_level = std::max(content.rules.commander_experience_per_level, 1U);
    std::vector<war::Event> events;
    for (const ArmyId id : fighting) {
        const Army* army = world.army(id);
        Commander* commander = army ? leader_of(world, *army) : nullptr;
        // The increment is part of the test, so it happens for every commander found. At 100 hours
        // per level, skills are drawn at 100, 200 and so on; a master of all keeps gaining hours
        // without effect.
        if (!commander || ++commander->experience % hours_per_level != 0) {
            continue;
        }
        if (const std::optional<Skill> skill = improve(*commander, world.rng)) {
            events.emplace_back(war::CommanderImproved{commander->owner, commander->name, *skill});
        }
    }
    return events;
}

CommanderId commission(world::WorldState& world, CountryId country) {
    names::NameGen names;
    // The names are drawn in separate statements because the order in which function arguments are
    // evaluated is unspecified, and the two draws could otherwise change places between compilers.
    const std::string given_name = names.place(world.rng);
    const std::string family_name = names.place(world.rng);
    Commander commander{
        .id = {world.next_commander},
        .owner = country,
        .name = concat(given_name, ' ', family_name),
        .aggression = static_cast<u8>(world.rng.below(MAX_AGGRESSION + 1)),
    };
    // All the draws may fall on the same skill, 1 + 4 = 5, and the loop does not check the limit
    // itself.
    static_assert(1 + STARTING_TALENT <= MAX_SKILL);
    for (int level = 0; level < STARTING_TALENT; ++level) {
        // The top two bits give 0 to 3, each equally likely: one index for each of the four
        // skills.
        ++commander.skills[world.rng.next_u64() >> 62];
    }
    world.commanders.push_back(std::move(commander));
    return {world.next_commander++};
}

ArmyId raise_army(world::WorldState& world, CountryId country) {
    // Numbers run on from the highest in use, so gaps are not filled: after armies 1 and 3 comes
    // 4, and a first army is 1.
    u32 highest_number = 0;
    for (const Army& army : world.armies) {
        if (army.owner == country) {
            highest_number = std::max(highest_number, army.number);
        }
    }
    world.armies.push_back(
        {.id = {world.next_army}, .owner = country, .number = highest_number + 1});
    // This reference into the vector holds only until another army is appended.
    Army& army = world.armies.back();

    const auto free = std::ranges::find_if(world.commanders, [=](const Commander& commander) {
        return commander.owner == country && !commander.army;
    });
    if (free != world.commanders.end()) {
        // Both sides of the link are set together; `ArmyBonuses::refresh` reads only the
        // commander's side.
        army.commander = free->id;
        free->army = army.id;
    }
    return {world.next_army++};
}

void prune(world::WorldState& world) {
    const auto serves_the_dead = [&](const auto& record) {
        return !world.countries[record.owner].alive;
    };
    std::erase_if(world.armies, serves_the_dead);
    std::erase_if(world.commanders, serves_the_dead);
}

void monthly(const content::Content& content, world::WorldState& world) {
    // Without an army size the test reads 0 < divisions: a commander a month while there are any.
    const u64 per_army = content.rules.divisions_per_army;
    // The counts are taken once, before any commission. That suffices, since each country gets at
    // most one commander here and reads only its own count.
    const auto divisions = count_by_owner(world, world.divisions);
    const auto commanders = count_by_owner(world, world.commanders);
    for (const world::Country& country : world.countries) {
        // With 10 divisions per army, 25 divisions make 10 * 3 < 35 true and 10 * 4 < 35 false:
        // commanders are added up to 4, three for the armies and one spare. Without divisions the
        // limit is 1.
        const bool short_of_commanders =
            per_army * commanders[country.id] < divisions[country.id] + per_army;
        if (country.alive && short_of_commanders && world::has_serial_left(world.next_commander)) {
            commission(world, country.id);
        }
    }
}

} // namespace sim::command
