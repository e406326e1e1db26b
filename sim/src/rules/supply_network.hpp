#pragma once

#include "content/content.hpp"
#include "model/geo.hpp"
#include "model/world.hpp"
#include "rules/routes.hpp"
#include "support/groups.hpp"

#include <span>
#include <vector>

namespace sim::logistics {

/// The permille of supply that arrives over a route of this cost.
u64 attenuation(const content::Rules& rules, u64 cost);

/// The supply level of every province.
///
/// A country's hubs are the seats of the states it holds. Its root is its capital while it controls
/// that, otherwise the hub with the best infrastructure. Supply flows from every hub that is
/// connected to the root, over land the country controls, along the cheapest route.
IdList<ProvinceId, u16> supply_levels(const geo::Geography& geo, const content::Content& content,
                                      const world::WorldState& world);

/// The supply levels of one game, found again each day only for the countries whose network
/// changed since the day before.
///
/// A country's levels depend on nothing but the land it controls, the cost of marching into each
/// of its provinces (from the terrain, its movement in the content, and the infrastructure of the
/// province's state), the seats of the states it holds and their infrastructure, its capital,
/// whether it lives, and the rules of attenuation. The levels of other countries depend on none of
/// that. So the memo keeps each of those inputs as it was at the last search, compares every one
/// with today's, and searches again only for the countries where one differs; the others keep
/// their levels, which are what a new search would find.
///
/// The steps between provinces are the map's, which never changes during a game, and are not
/// compared: a memo belongs to one game. A copy starts empty, and so does a loaded game's, so
/// that the first call searches for every country.
class SupplyMemo {
public:
    SupplyMemo() = default;
    SupplyMemo(const SupplyMemo& /*other*/) {}
    SupplyMemo(SupplyMemo&&) noexcept = default;
    SupplyMemo& operator=(const SupplyMemo& other);
    SupplyMemo& operator=(SupplyMemo&&) noexcept = default;
    ~SupplyMemo() = default;

    /// The same as `supply_levels(geo, content, world)`.
    const IdList<ProvinceId, u16>& levels(const geo::Geography& geo,
                                          const content::Content& content,
                                          const world::WorldState& world);

    /// The same, with `held` the world's `economy::held_states_by_country`, found by the caller.
    /// While it is what it was at the last call, the holders of the states are, and they are not
    /// found again.
    const IdList<ProvinceId, u16>& levels(const geo::Geography& geo,
                                          const content::Content& content,
                                          const world::WorldState& world,
                                          const Groups<CountryId, StateId>& held);

    /// A flag of its own type, which unlike a `u8` cannot alias the lists' other entries.
    enum class Mark : u8 { Clear, Set };

private:
    class Search;

    const IdList<ProvinceId, u16>& find_levels(const geo::Geography& geo,
                                               const content::Content& content,
                                               const world::WorldState& world,
                                               const Groups<CountryId, StateId>* held);

    /// Compares the inputs with the last search's and takes the new ones, marking each country
    /// with a changed input in `changed_`. Returns whether the rules of attenuation changed.
    bool take_inputs(const geo::Geography& geo, const content::Content& content,
                     const world::WorldState& world, const Groups<CountryId, StateId>* held);
    void take_countries(const world::WorldState& world);
    /// Takes the holders and seats of the states, unless `held` shows that they are the same, and
    /// marks the holders of the states whose infrastructure changed.
    void take_states(const geo::Geography& geo, const world::WorldState& world,
                     const Groups<CountryId, StateId>* held);
    /// Whether the states have the holders and seats that they had at the last call, which knew
    /// its `held` too.
    bool same_holders(const geo::Geography& geo, const world::WorldState& world,
                      const Groups<CountryId, StateId>& held) const;
    void take_costs(const content::Content& content, const world::WorldState& world);
    /// Takes the provinces that `find_candidates` lists, or `every` one.
    void take_provinces(const geo::Geography& geo, const content::Content& content,
                        const world::WorldState& world, bool every);
    /// The positions of the provinces whose place or cost of marching in may have changed, found
    /// in a loop that only reads and then writes their numbers, so that nothing it stores can
    /// move what it reads.
    std::span<const u32> find_candidates(const geo::Geography& geo, const world::WorldState& world);
    /// Forgets the routes of the changed countries and lists the provinces they reached in
    /// `stale_`. Returns whether any country changed.
    bool forget_changed();
    /// Whether a state is held by a changed country, whose hub it is.
    bool changed_holder(std::size_t state) const;
    /// The root of each changed country that lives, if it has one.
    IdList<CountryId, std::optional<ProvinceId>>
    changed_roots(const world::WorldState& world) const;
    void search_changed(const geo::Geography& geo, const world::WorldState& world);

    void touch(u32 country) {
        if (country < changed_.size()) {
            changed_[country] = Mark::Set;
        }
    }
    bool kept(u32 country) const {
        return country < changed_.size() && changed_[country] == Mark::Clear;
    }

    /// What the search needs of a province, in one place, since it goes from one province to the
    /// next in no order that separate lists could follow.
    struct Node {
        u64 cost = 0;          ///< of the best route found; `UNREACHED` if none
        military::Going going; ///< what it costs to march into it
        u32 controller = 0;    ///< `NOBODY` for the sea
        u32 hub = 0;           ///< where the best route starts, while searching
        Mark queued = Mark::Clear;
    };

    std::vector<Node> nodes_; ///< of each province
    /// Of each province: the controller, terrain and state together, from which its cost comes.
    std::vector<u64> place_;
    // Of each state of the map: the country that holds it, if any, and its seat.
    std::vector<u32> holder_;
    std::vector<ProvinceId> seat_;
    /// The states held by each country, as the last call was told; none if it was not.
    std::optional<Groups<CountryId, StateId>> held_;
    // Of each state of the world, and of each terrain.
    std::vector<u8> infrastructure_;
    std::vector<u32> movement_;
    // Of each country.
    std::vector<ProvinceId> capital_;
    std::vector<bool> alive_;
    u64 supply_range_ = 0;
    u64 supply_falloff_ = 0;

    IdList<ProvinceId, u16> levels_;
    /// Of each country, the provinces of its network that the last search reached: the only ones
    /// with a route.
    std::vector<std::vector<u32>> regions_;

    // For the day: what changed.
    std::vector<Mark> changed_; ///< of each country
    std::vector<Mark> new_infrastructure_;
    std::vector<Mark> new_movement_;
    bool new_costs_ = false; ///< whether any of those two changed
    std::vector<u32> candidates_;
    std::vector<u32> stale_; ///< the provinces whose level is found again
    std::vector<u32> queue_;
    std::vector<u32> reached_;
    std::vector<u32> parents_;  ///< of the hubs' groups
    std::vector<u32> networks_; ///< of each country, the group of its network's hubs
};

} // namespace sim::logistics
