#include "rules/hourly.hpp"

#include "rules/battle.hpp"
#include "rules/command.hpp"
#include "rules/indexes.hpp"
#include "rules/recovery.hpp"
#include "rules/routes.hpp"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

namespace sim::military {
namespace {

/// Something for some of the world's divisions, in list order, with room for all of them: each is
/// offered at most once, so that adding needs no test of capacity, and the room is kept from hour
/// to hour.
template <class Item>
class Roster {
public:
    /// The items offered in list order, which become the roster when it is closed. Each is
    /// written to the first free place whether it is wanted or not, which is past the end unless
    /// it is added, so that an offer takes no branch. There is room while fewer than all have been
    /// added, and once all have, no division is left to offer. The count is the intake's own, so
    /// that it can stay in a register.
    class Intake {
    public:
        void add_if(bool wanted, const Item& item) {
            room_[size_] = item;
            size_ += wanted ? 1 : 0;
        }

    private:
        friend Roster;
        explicit Intake(Item* room) : room_(room) {}

        Item* room_;
        std::size_t size_ = 0;
    };

    /// Empties the roster, to take in items for the world's divisions as they are now.
    Intake open(const world::WorldState& world) {
        if (room_.size() < world.divisions.size()) {
            room_.resize(world.divisions.size());
        }
        size_ = 0;
        return Intake(room_.data());
    }

    /// Makes the roster what the intake took in.
    void close(const Intake& intake) { size_ = intake.size_; }

    std::span<const Item> all() const { return std::span(room_).first(size_); }

private:
    std::vector<Item> room_;
    std::size_t size_ = 0;
};

using Divisions = Roster<Division*>;

/// The first pass over the divisions each hour. It gives every division its bonus for the hour,
/// which comes first of all the hour's rules and is read by none of the others here; notes, in
/// list order, who has anything to do; and notes where those of the countries at war stand, for
/// the search for battles. Most divisions stand still at full organisation, and no rule of the
/// hour changes those unless they are attacked.
struct RollCall {
    Divisions training;
    Divisions marching; ///< trained, and with a move order
    Divisions disorganized;
    bool any_destroyed = false; ///< only a save can begin an hour with one
    /// Where the divisions of the countries at war stand. Nothing moves before the battles are
    /// found.
    Roster<Station> belligerents;

    void take(world::WorldState& world, const command::ArmyBonuses& bonuses,
              std::span<const u8> at_war) {
        const std::span<Division> divisions = world.divisions;
        // Those with anything to do stand anywhere in the list, so that a branch on each division
        // would often be mispredicted; they are offered to one roster without one, and sorted out
        // after.
        Divisions::Intake busy = busy_.open(world);
        Roster<Station>::Intake stations = belligerents.open(world);
        for (std::size_t position = 0; position < divisions.size(); ++position) {
            read_ahead(divisions, position);
            Division& division = divisions[position];
            command::refresh_bonus(bonuses, division);
            busy.add_if(is_busy(division), &division);
            stations.add_if(at_war[division.owner.value] != 0,
                            {static_cast<u32>(position), division.location});
        }
        busy_.close(busy);
        belligerents.close(stations);

        Divisions::Intake trainees = training.open(world);
        Divisions::Intake marchers = marching.open(world);
        Divisions::Intake weary = disorganized.open(world);
        bool destroyed = false;
        for (Division* division : busy_.all()) {
            const bool ready = division->is_ready();
            trainees.add_if(!ready, division);
            marchers.add_if(ready && division->movement.has_value(), division);
            weary.add_if(division->organization != PERMILLE, division);
            destroyed |= division->strength == 0;
        }
        training.close(trainees);
        marching.close(marchers);
        disorganized.close(weary);
        any_destroyed = destroyed;
    }

    /// Whether a rule of the hour has to look at the division as the hour begins. The tests are
    /// combined without a branch.
    static bool is_busy(const Division& division) {
        const auto flag = [](bool test) { return static_cast<u32>(test); };
        // Hours of training left, or organisation short of full, leave a bit set in one word.
        const u32 unsettled = division.training | (division.organization ^ PERMILLE);
        return (flag(unsettled != 0) | flag(division.movement.has_value()) |
                flag(division.strength == 0)) != 0;
    }

    /// Asks for the line that the pass reads of the division a few places on, so that waiting
    /// for it overlaps the work on this one: a long list does not stay in the caches from one
    /// hour to the next. It is only a hint, and changes nothing that the pass works out.
    static void read_ahead(std::span<const Division> divisions, std::size_t position) {
        constexpr std::size_t AHEAD = 8;
        if (position + AHEAD < divisions.size()) {
            __builtin_prefetch(&divisions[position + AHEAD].training);
        }
    }

private:
    Divisions busy_; ///< all that are in one of the rosters above, or destroyed
};

/// Who takes part in this hour's battles.
struct Combatants {
    DivisionSet attacking;
    DivisionSet fighting; ///< on either side, engaged or not
    std::vector<Division*> all;
    std::vector<ArmyId> armies;

    void enlist(const world::WorldState& world, std::span<const war::Clash> battles) {
        attacking.reset(world);
        fighting.reset(world);
        all.clear();
        armies.clear();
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
        // A repeat is left out only next to itself: the list is sorted and deduplicated in the
        // end, and the divisions of a side often share an army.
        if (division->army && (armies.empty() || armies.back() != *division->army)) {
            armies.push_back(*division->army);
        }
    }
};

/// An hour on the road. A division enters at most one province in it, however fast it is, and
/// takes control of it; an attacker gets no further than the border. Returns whether control of
/// the province changed hands.
bool march(const geo::Geography& geo, const content::Content& content, world::WorldState& world,
           const WarTable& wars, Division& division, bool attacking) {
    Movement& movement = *division.movement;
    const ProvinceId next = movement.next();
    if (!can_enter(geo, world, wars, division.owner, next)) {
        division.movement.reset();
        return false;
    }

    const u64 cost = step_cost(geo, content, world, division.location, next);
    movement.progress += march_speed(division);
    if (attacking || movement.progress < cost) {
        movement.progress = std::min(movement.progress, cost);
        return false;
    }

    movement.progress -= cost;
    movement.path.erase(movement.path.begin());
    if (movement.path.empty()) {
        division.movement.reset();
    }
    division.location = next;
    return std::exchange(world.provinces[next].controller, division.owner) != division.owner;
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

struct HourlySpace::Parts {
    command::ArmyBonuses bonuses;
    RollCall roll;
    war::BattleSearch search;
    war::Battles battles;
    DivisionsByProvince divisions; ///< for retreats
    Combatants combatants;
    KnownWars wars;
};

HourlySpace::HourlySpace() = default;
HourlySpace::HourlySpace(const HourlySpace& /*other*/) : HourlySpace() {}
HourlySpace::HourlySpace(HourlySpace&&) noexcept = default;
HourlySpace& HourlySpace::operator=(const HourlySpace& /*other*/) {
    return *this;
}
HourlySpace& HourlySpace::operator=(HourlySpace&&) noexcept = default;
HourlySpace::~HourlySpace() = default;

HourlySpace::Parts& HourlySpace::parts() {
    if (!parts_) {
        parts_ = std::make_unique<Parts>();
    }
    return *parts_;
}

HourlyOutcome hourly(const geo::Geography& geo, const content::Content& content,
                     world::WorldState& world, HourlySpace& space) {
    HourlySpace::Parts& parts = space.parts();
    parts.bonuses.refresh(content, world);
    const WarTable& wars = parts.wars.of(world);
    RollCall& roll = parts.roll;
    roll.take(world, parts.bonuses, parts.wars.at_war());

    // Battles are found once, before anything moves or finishes its training.
    parts.search.find(world, roll.marching.all(), roll.belligerents.all(), wars, parts.battles);
    const std::span<const war::Clash> battles = parts.battles.all();
    Combatants& combatants = parts.combatants;
    combatants.enlist(world, battles);

    HourlyOutcome outcome;
    for (Division* recruit : roll.training.all()) {
        --recruit->training;
    }
    for (Division* division : roll.marching.all()) {
        const bool attacking = combatants.attacking.contains(*division);
        outcome.borders_changed |= march(geo, content, world, wars, *division, attacking);
    }

    outcome.events = command::gain_experience(content, world, combatants.armies);
    if (!battles.empty()) {
        war::resolve_battles(geo, content, world, battles, roll.belligerents.all(), wars,
                             parts.divisions);
    }
    for (Division* division : roll.disorganized.all()) {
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

HourlyOutcome hourly(const geo::Geography& geo, const content::Content& content,
                     world::WorldState& world) {
    HourlySpace space;
    return hourly(geo, content, world, space);
}

} // namespace sim::military
