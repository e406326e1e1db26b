#pragma once

#include "ai/frontier.hpp"
#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"
#include "support/groups.hpp"

#include <optional>
#include <vector>

namespace sim::ai {

/// How many divisions name each of the world's armies, trained or not and whoever owns them:
/// `command::army_size` of every army, in the order of the list, from one pass over the divisions.
class ArmySizes {
public:
    explicit ArmySizes(const world::WorldState& world);

    u64 at(std::size_t position) const { return counts_.at(position); }

private:
    std::vector<u32> counts_;
};

/// A frontier province that the defence sends divisions to.
struct Post {
    ProvinceId province;
    u32 quota = 0;
    u32 inbound = 0; ///< all divisions that stand there or are on their way

    u32 need() const { return saturating_sub(quota, inbound); }
};

/// The divisions at a frontier province or on their way there, as the defence counts them.
struct Garrison {
    u32 present = 0; ///< idle divisions there that count toward the quota
    u32 inbound = 0; ///< all divisions that stand there or are on their way
};

/// Lists that a step fills anew for each country, kept so that a day's planning allocates each
/// once. Nothing in them outlasts the step that fills them.
struct Scratch {
    std::vector<u32> ranks;
    std::vector<Garrison> garrisons;
    std::vector<Post> posts;
    std::vector<const military::Division*> free;      ///< the defence's divisions to send
    std::vector<const military::Division*> attackers; ///< those of one base
};

/// What the opponents' planning keeps from one day to the next to spare work, for one game. It
/// never decides a plan: what it holds is brought up to date with the world before each use.
struct Workspace {
    Frontiers frontiers;              ///< for the game's map, which never changes
    DivisionsByProvince divisions_in; ///< its space, built anew each day
};

/// The world at the start of the day, indexed once for all the countries that plan against it.
class Situation {
    // For a situation that is given none; first, as the members below may be these.
    std::optional<Workspace> own_workspace_;
    std::optional<Groups<CountryId, StateId>> own_held_states_;

public:
    /// With the frontiers brought up to date in `kept`, and `held` the world's
    /// `economy::held_states_by_country`; both are to outlive the situation.
    Situation(const geo::Geography& map, const content::Content& data,
              const world::WorldState& state, Workspace& kept,
              const Groups<CountryId, StateId>& held);

    /// With all of its own.
    Situation(const geo::Geography& map, const content::Content& data,
              const world::WorldState& state);

    Situation(const Situation&) = delete;
    Situation& operator=(const Situation&) = delete;

    /// Neither marching nor in battle.
    bool is_idle(const military::Division& division) const {
        return !division.movement && !fighting.contains(division);
    }

    const geo::Geography& geo;
    const content::Content& content;
    const world::WorldState& world;
    WarTable wars;
    const Frontiers& frontiers;
    DivisionSet fighting;
    const DivisionsByProvince& divisions_in;
    Groups<CountryId, const military::Division*> divisions_of; ///< ascending, trained or not
    const Groups<CountryId, StateId>& held_states;
    mutable Scratch scratch;

    /// Counted the first time a country asks, as on most days none does.
    const ArmySizes& army_sizes() const {
        if (!army_sizes_) {
            army_sizes_.emplace(world);
        }
        return *army_sizes_;
    }

private:
    mutable std::optional<ArmySizes> army_sizes_;
};

} // namespace sim::ai
