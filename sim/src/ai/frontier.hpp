#pragma once

#include "model/geo.hpp"
#include "model/war.hpp"
#include "model/world.hpp"
#include "rules/indexes.hpp"

#include <optional>
#include <span>
#include <vector>

namespace sim::ai {

/// A land province that borders one under another country's control.
struct BorderProvince {
    ProvinceId id;
    bool war_front = false; ///< one of those countries is an enemy
};

/// One country's frontier, ascending by province, with where each of its provinces stands.
class CountryFrontier {
public:
    CountryFrontier(std::span<const BorderProvince> provinces,
                    const IdList<ProvinceId, u32>& positions)
        : provinces_(provinces), positions_(positions) {}

    std::span<const BorderProvince> provinces() const { return provinces_; }

    /// Where `province` stands in the frontier, if it is part of it.
    std::optional<std::size_t> position(ProvinceId province) const {
        const std::size_t position = positions_[province];
        if (position < provinces_.size() && provinces_[position].id == province) {
            return position;
        }
        return std::nullopt;
    }

private:
    std::span<const BorderProvince> provinces_;
    const IdList<ProvinceId, u32>& positions_;
};

/// The frontiers of all countries. Control decides, not ownership.
///
/// They can be brought up to date from one day to the next: then only the provinces that changed
/// hands since and their neighbours, and those of the sides of a war that began or ended, are
/// looked at again, and each of those is taken out of or put into the frontiers where it changed. A
/// province's place in the frontiers depends on nothing but its own controller, its neighbours' and
/// the wars, so the frontiers are the same as if they were found anew, as long as they are kept for
/// one map.
class Frontiers {
public:
    Frontiers() = default;
    Frontiers(const geo::Geography& geo, const world::WorldState& world, const WarTable& wars);

    /// Makes them the frontiers of `world`, which is on `geo`. Each map needs its own.
    void update(const geo::Geography& geo, const world::WorldState& world, const WarTable& wars);

    CountryFrontier of(CountryId country) const { return {frontier(country), positions_}; }

    /// Ascending by province.
    std::span<const BorderProvince> frontier(CountryId country) const {
        return frontiers_[country];
    }

    /// Where `province` stands in the country's frontier, if it is part of it.
    std::optional<std::size_t> position(CountryId country, ProvinceId province) const {
        return of(country).position(province);
    }

private:
    /// A province that was looked at again, as it stood before.
    struct Touched {
        ProvinceId province;
        u32 controller;
        u8 mark;
    };

    void find_all(const geo::Geography& geo, const world::WorldState& world, const WarTable& wars);
    /// Notes each province's new controller, and gives those that changed hands.
    std::vector<Touched> take_changes(const world::WorldState& world);
    /// Those changed, their neighbours, and the provinces of the sides of wars that began or
    /// ended: each province whose marks may have changed, once.
    std::vector<Touched> around(const geo::Geography& geo, const world::WorldState& world,
                                std::span<const Touched> changed);
    /// Marks these again, and moves each between frontiers where it changed.
    void mark_again(const geo::Geography& geo, const WarTable& wars,
                    std::span<const Touched> touched);
    void list(std::size_t countries);
    /// Takes the province out of the frontier that it was in, and puts it where it is now.
    void move(const Touched& before);
    /// Notes where each province of the country's frontier stands in it.
    void place_all(CountryId country);

    IdList<CountryId, std::vector<BorderProvince>> frontiers_;
    IdList<ProvinceId, u32> positions_; ///< in its controller's frontier; any if it is in none

    // What they were found from.
    const geo::Geography* geo_ = nullptr;
    std::vector<war::War> wars_;
    std::size_t countries_ = 0;
    std::vector<u32> controllers_; ///< of every province
    std::vector<u8> marks_;        ///< of every province: how it borders foreign land
    std::vector<u8> touched_;      ///< of every province: looked at again in this update
};

} // namespace sim::ai
