#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/orders.hpp"
#include "model/report.hpp"
#include "model/world.hpp"
#include "rules/path_finder.hpp"
#include "rules/verdict.hpp"
#include "support/groups.hpp"

#include <optional>
#include <utility>

namespace sim::sim {

/// Sets `alive` to whether the country owns any province.
void refresh_alive(world::WorldState& world, CountryId country);

/// Checks and carries out a run of orders, each against the world that those before it left. While
/// it lives, the world is to change only through it.
///
/// A refused order changes nothing, with one exception: `AssignToArmy` keeps the divisions that it
/// assigned before the one it is refused for.
class OrderExecutor {
public:
    /// Declarations of war and changed borders go into `report`.
    OrderExecutor(const geo::Geography& geo, const content::Content& content,
                  world::WorldState& world, TickReport& report)
        : geo_(geo), content_(content), world_(world), report_(report), paths_(geo, content, world),
          held_(nullptr) {}

    /// Searching routes in `routes`, which is to outlive the executor. `held`, if given, is the
    /// world's `economy::held_states_by_country` as the executor begins, and is to outlive it.
    OrderExecutor(const geo::Geography& geo, const content::Content& content,
                  world::WorldState& world, TickReport& report,
                  military::PathFinder::Memory& routes,
                  const Groups<CountryId, StateId>* held = nullptr)
        : geo_(geo), content_(content), world_(world), report_(report),
          paths_(geo, content, world, routes), held_(held) {}

    Verdict apply(const Command& order);

private:
    Verdict check_country(CountryId country) const;
    Verdict check_division(CountryId country, DivisionId id) const;
    Verdict check_army(CountryId country, ArmyId id) const;

    // The tests of each kind, in the order that decides which message a faulty order gets.
    Verdict check(const SetOwner& order) const;
    Verdict check(const SetProduction& order) const;
    Verdict check(const QueueConstruction& order) const;
    Verdict check(const CancelConstruction& order) const;
    Verdict check(const SetTemplate& order) const;
    Verdict check(const RecruitDivision& order) const;
    Verdict check(const MoveDivision& order) const;
    Verdict check(const StopDivision& order) const;
    Verdict check(const DeclareWar& order) const;
    Verdict check(const SetAi& order) const;
    Verdict check(const CreateArmy& order) const;
    Verdict check(const DisbandArmy& order) const;
    Verdict check(const AssignToArmy& order) const;
    Verdict check(const AssignCommander& order) const;

    // The effects of orders that passed. The two with a verdict can still be refused on the way.
    void carry_out(const SetOwner& order);
    void carry_out(const SetProduction& order);
    void carry_out(const QueueConstruction& order);
    void carry_out(const CancelConstruction& order);
    void carry_out(const SetTemplate& order);
    void carry_out(const RecruitDivision& order);
    Verdict carry_out(const MoveDivision& order);
    void carry_out(const StopDivision& order);
    void carry_out(const DeclareWar& order);
    void carry_out(const SetAi& order);
    void carry_out(const CreateArmy& order);
    void carry_out(const DisbandArmy& order);
    Verdict carry_out(const AssignToArmy& order);
    void carry_out(const AssignCommander& order);

    /// The military factories in the states that the country holds.
    u32 military_factories(CountryId country) const;

    /// The route that `PathFinder::find_path` finds now.
    std::optional<military::Route> search_route(CountryId country, ProvinceId from, ProvinceId to);

    const geo::Geography& geo_;
    const content::Content& content_;
    world::WorldState& world_;
    TickReport& report_;
    military::PathFinder paths_;

    /// The states that each country holds, while no order has changed an owner or controller:
    /// nothing else can alter what a country holds.
    const Groups<CountryId, StateId>* held_;

    /// The last country's `military_factories`: a country's production orders come one after the
    /// other, and only a change of owner or controller can alter what it holds.
    mutable std::optional<std::pair<CountryId, u32>> factories_held_;

    /// The last route searched for, as long as only moves have come since. A move changes where
    /// its division is headed and nothing that a search reads, so the same search would find the
    /// same route again; divisions that stand together are often sent the same way in a row.
    struct LastSearch {
        CountryId country;
        ProvinceId from;
        ProvinceId to;
        std::optional<military::Route> route;
    };
    std::optional<LastSearch> last_search_;
};

} // namespace sim::sim
