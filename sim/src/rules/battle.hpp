#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"

#include <span>
#include <vector>

namespace sim::war {

using Side = std::vector<military::Division*>;

/// A `Battle` while it is being fought, with its divisions at hand. Neither side is empty.
struct Clash {
    ProvinceId province;
    Side attackers;
    Side defenders;
};

/// The hour's battles, in space kept from one hour to the next: the sides of a battle keep the
/// room that those of an earlier hour's had, and are emptied when it opens.
class Battles {
public:
    void clear() { size_ = 0; }

    /// A new last battle, with no division on either side.
    Clash& open(ProvinceId province);

    std::span<Clash> all() { return std::span(clashes_).first(size_); }
    std::span<const Clash> all() const { return std::span(clashes_).first(size_); }

private:
    std::vector<Clash> clashes_;
    std::size_t size_ = 0;
};

/// The search for the hour's battles. It keeps its space from one hour to the next.
class BattleSearch {
public:
    /// The battles that the `marching` divisions run into: a division attacks the province it is
    /// about to enter if trained enemies stand there. A province has one battle, against the
    /// enemies of its first attacker. `belligerents` are where the divisions of the countries at
    /// war stand, in list order: no other division is anyone's enemy, and a compact list of them
    /// costs the search less to read than the world's.
    void find(world::WorldState& world, std::span<military::Division* const> marching,
              std::span<const Station> belligerents, const WarTable& wars, Battles& battles);

private:
    static constexpr u32 NONE = ~u32{0};

    /// A division bound for a target, a position in `targets_`.
    struct Approach {
        military::Division* division;
        u32 target;
    };

    /// A province that a marching division at war is about to enter.
    struct Target {
        ProvinceId province;
        u32 battle; ///< a position in the battles, or `NONE`
    };

    /// Notes, in list order, every one of the `marching` divisions whose country is at war, and
    /// gathers the `belligerents` in the provinces that they are about to enter: all that the
    /// search looks at.
    void survey(world::WorldState& world, std::span<military::Division* const> marching,
                std::span<const Station> belligerents, const WarTable& wars);

    /// Takes back the marks of the last survey, so that `target_of_` holds only `NONE`.
    void forget();

    u32 mark(ProvinceId province);

    /// The divisions of countries at war in the target, trained or not, in the order of the
    /// world's list: of those that an index of divisions by province would give, all that can be
    /// an attacker's enemies.
    std::span<military::Division* const> occupants(u32 target) const {
        return std::span(occupants_)
            .subspan(starts_[target], starts_[target + 1] - starts_[target]);
    }

    /// For each province, its position in `targets_`, or `NONE`. Only the provinces in `targets_`
    /// are ever marked, and only they are reset, so that a survey costs nothing for the others.
    IdList<ProvinceId, u32> target_of_;
    std::vector<Target> targets_;
    std::vector<Approach> approaches_;
    std::vector<Approach> found_; ///< room for the occupants, with their targets, in list order
    std::vector<u32> starts_;     ///< by target, where its occupants begin; two more at the end
    std::vector<military::Division*> occupants_;
};

/// One hour of combat, battle after battle: losses, attacks called off, retreats. A division that
/// is wiped out or cut off is left with strength 0. The index is built at the first retreat, of
/// the `belligerents` that the battles were found among: a retreat asks only where enemies
/// stand.
void resolve_battles(const geo::Geography& geo, const content::Content& content,
                     const world::WorldState& world, std::span<const Clash> battles,
                     std::span<const Station> belligerents, const WarTable& wars,
                     DivisionsByProvince& divisions);

/// Removes the divisions of strength 0, with a `DivisionDestroyed` for each in list order.
void remove_destroyed(world::WorldState& world, std::vector<Event>& events);

} // namespace sim::war
