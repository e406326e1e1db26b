#pragma once

// Armies and commanders: how they come, grow and go.

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace sim::command {

/// The most divisions that an order may put into one army.
inline u64 army_capacity(const content::Rules& rules) {
    return 2 * u64{rules.divisions_per_army};
}

u64 army_size(const world::WorldState& world, ArmyId army);

/// The commander who leads the army, or null if it has none.
Commander* leader_of(world::WorldState& world, const Army& army);

/// The bonus that each army's commander gives its divisions, worked out once for each army. A
/// bonus depends on the army alone, so this gives each division what a search for its own army and
/// commander would.
class ArmyBonuses {
public:
    ArmyBonuses() = default;
    ArmyBonuses(const content::Content& content, const world::WorldState& world) {
        refresh(content, world);
    }

    /// Works the bonuses out for the world as it is now, in the space of the last time. In most
    /// hours nothing that they follow from has changed, and finding that out costs less than
    /// working them out: then they stay as they are.
    void refresh(const content::Content& content, const world::WorldState& world);

    /// All lanes 1000 without an army, or for an army that is gone or has no commander.
    CommandBonus of(const std::optional<ArmyId>& army) const {
        // Below the first serial the difference wraps past every slot, as does no army at all.
        const u64 slot = army ? army->value - first_ : none_;
        return bonuses_[std::min(slot, none_)];
    }

private:
    /// All that a commander brings to the bonuses: the serial of the army led, if any, and the
    /// skills.
    struct Lead {
        static constexpr u64 NO_ARMY = ~u64{0};

        explicit Lead(const Commander& commander)
            : army(commander.army ? commander.army->value : NO_ARMY), skills(commander.skills) {}

        u64 army;
        std::array<u8, 4> skills;

        friend bool operator==(const Lead&, const Lead&) = default;
    };

    using PerLevel = std::array<u32, 4>;

    static PerLevel per_level_of(const content::Rules& rules);

    /// The serial of the first army and the number of serials from it to the last's: 0 and 0
    /// without armies.
    static std::pair<u64, u64> serials_of(const world::WorldState& world);

    /// Whether the world and the rules are what the bonuses were worked out from: the span of
    /// army serials, the bonus of a level in each lane, and what each commander brings, in list
    /// order. The bonuses follow from these alone.
    bool still_hold(const content::Content& content, const world::WorldState& world) const;

    /// By serial from the first army's on: the list ascends, so this spans no more serials than
    /// were ever handed out, and a serial that is gone keeps all lanes at 1000. One more slot at
    /// the end, `none_`, keeps them at 1000 for every army outside the span, so that a lookup
    /// needs no test but one bound.
    u64 first_ = 0; ///< the serial of the first army
    u64 none_ = 0;
    std::vector<CommandBonus> bonuses_{CommandBonus{}};

    // What the bonuses were worked out from, besides `first_` and `none_`. Left empty, these are
    // a world without commanders, which gives the table above.
    PerLevel per_level_{};
    std::vector<Lead> leads_;
};

/// Sets a division's bonus from the skills of its army's commander.
inline void refresh_bonus(const ArmyBonuses& bonuses, military::Division& division) {
    division.bonus = bonuses.of(division.army);
}

/// Sets every division's bonus from the skills of its army's commander. The hour does this in its
/// own first pass over the divisions, with `refresh_bonus`.
void refresh_bonuses(const content::Content& content, world::WorldState& world);

/// An hour of experience for the commander of each army that fought, however often it is listed.
/// Returns a `CommanderImproved` for each skill that rose, by ascending army. Leaves `fighting`
/// sorted, each army once.
std::vector<war::Event> gain_experience(const content::Content& content, world::WorldState& world,
                                        std::vector<ArmyId>& fighting);

inline std::vector<war::Event> gain_experience(const content::Content& content,
                                               world::WorldState& world,
                                               std::vector<ArmyId>&& fighting) {
    return gain_experience(content, world, fighting);
}

/// A new commander without an army, with a drawn name and drawn skills.
CommanderId commission(world::WorldState& world, CountryId country);

/// A new, empty army, under the country's first free commander if there is one.
ArmyId raise_army(world::WorldState& world, CountryId country);

/// Removes the armies and commanders of dead countries.
void prune(world::WorldState& world);

/// One new commander for each living country that lacks one for each army's worth of its
/// divisions, plus a spare.
void monthly(const content::Content& content, world::WorldState& world);

/// Groups a country's starting divisions into armies by where they stand, and finds them
/// commanders.
void organize(const geo::Geography& geo, const content::Content& content, world::WorldState& world,
              CountryId country);

} // namespace sim::command
