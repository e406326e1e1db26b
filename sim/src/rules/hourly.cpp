#include "rules/hourly.hpp"

#include "rules/battle.hpp"
#include "rules/command.hpp"
#include "rules/indexes.hpp"
#include "rules/recovery.hpp"
#include "rules/routes.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace sim::military {
namespace {

/// The first pass over the divisions each hour. It gives every division its bonus for the hour,
/// which comes first of all the hour's rules and is read by none of the others here, and notes,
/// in list order, who has anything to do. Most divisions stand still at full organisation, and no
/// rule of the hour changes those unless they are attacked.
struct RollCall {
    std::vector<Division*> training;
    std::vector<Division*> marching; ///< trained, and with a move order
    std::vector<Division*> disorganized;
    bool any_destroyed = false; ///< only a save can begin an hour with one

    RollCall(world::WorldState& world, const command::ArmyBonuses& bonuses) {
        for (std::vector<Division*>* list : {&training, &marching, &disorganized}) {
            list->reserve(world.divisions.size());
        }
        for (Division& division : world.divisions) {
            command::refresh_bonus(bonuses, division);
            if (!division.is_ready()) {
                training.push_back(&division);
            } else if (division.movement) {
                marching.push_back(&division);
            }
            if (division.organization != PERMILLE) {
                disorganized.push_back(&division);
            }
            any_destroyed |= division.strength == 0;
        }
    }
};

/// Who takes part in this hour's battles.
struct Combatants {
    DivisionSet attacking;
    DivisionSet fighting; ///< on either side, engaged or not
    std::vector<Division*> all;
    std::vector<ArmyId> armies;

    Combatants(const world::WorldState& world, std::span<const war::Clash> battles)
        : attacking(world), fighting(world) {
        for (const war::Clash& battle : battles) {
            for (Division* attacker : battle.attackers) {
                attacking.insert(*attacker);
                enlist(attacker);
            }
            for (Division* defender : battle.defenders) {
                enlist(defender);
            }
        }
    }

    void enlist(Division* division) {
        fighting.insert(*division);
        all.push_back(division);
        if (division->army) {
            armies.push_back(*division->army);
        }
    }
};

/// An hour on the road, and the province that the division reaches in it, if any: at most one,
/// however fast it is. An attacker gets no further than the border.
std::optional<ProvinceId> march(const geo::Geography& geo, const content::Content& content,
                                const world::WorldState& world, const WarTable& wars,
                                Division& division, bool attacking) {
    Movement& movement = *division.movement;
    const ProvinceId next = movement.next();
    if (!can_enter(geo, world, wars, division.owner, next)) {
        division.movement.reset();
        return std::nullopt;
    }

    const u64 cost = step_cost(geo, content, world, division.location, next);
    movement.progress += march_speed(division);
    if (attacking || movement.progress < cost) {
        movement.progress = std::min(movement.progress, cost);
        return std::nullopt;
    }

    movement.progress -= cost;
    movement.path.erase(movement.path.begin());
    if (movement.path.empty()) {
        division.movement.reset();
    }
    return next;
}

void record_battles(world::WorldState& world, std::span<const war::Clash> battles) {
    const auto record_side = [](std::vector<DivisionId>& ids, const war::Side& side) {
        ids.resize(side.size());
        std::ranges::transform(side, ids.begin(), &Division::id);
    };
    world.battles.resize(battles.size());
    for (std::size_t i = 0; i < battles.size(); ++i) {
        world.battles[i].province = battles[i].province;
        record_side(world.battles[i].attackers, battles[i].attackers);
        record_side(world.battles[i].defenders, battles[i].defenders);
    }
}

} // namespace

HourlyOutcome hourly(const geo::Geography& geo, const content::Content& content,
                     world::WorldState& world) {
    const RollCall roll(world, command::ArmyBonuses(content, world));
    const WarTable wars(world);

    // Battles come only from marching divisions, so an hour in which none marches needs no index
    // of where divisions stand: it has no battles and moves nobody.
    std::optional<DivisionsByProvince> divisions;
    std::vector<war::Clash> battles;
    if (!roll.marching.empty()) {
        divisions.emplace(world);
        // Battles are found once, before anything moves or finishes its training.
        battles = war::find_battles(world, roll.marching, *divisions, wars);
    }
    Combatants combatants(world, battles);

    HourlyOutcome outcome;
    for (Division* recruit : roll.training) {
        --recruit->training;
    }
    for (Division* division : roll.marching) {
        const bool attacking = combatants.attacking.contains(*division);
        if (const auto entered = march(geo, content, world, wars, *division, attacking)) {
            divisions->relocate(*division, *entered);
            const auto before =
                std::exchange(world.provinces[*entered].controller, division->owner);
            outcome.borders_changed |= before != division->owner;
        }
    }

    outcome.events = command::gain_experience(content, world, std::move(combatants.armies));
    if (!battles.empty()) {
        war::resolve_battles(geo, content, world, battles, *divisions, wars);
    }
    for (Division* division : roll.disorganized) {
        if (division->is_ready() && !combatants.fighting.contains(*division)) {
            war::recover(*division);
        }
    }
    record_battles(world, battles);

    // Last of all, since it shifts the divisions that everything above points to.
    if (roll.any_destroyed || contains(combatants.all, 0U, &Division::strength)) {
        war::remove_destroyed(world, outcome.events);
    }
    return outcome;
}

} // namespace sim::military
