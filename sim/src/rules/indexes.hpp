#pragma once

// Indexes that spare the rules a search in their inner loops. Each is built from the world for one
// step and then dropped, so a loaded game cannot differ from the one that was saved. Those over
// divisions hold only until a division is added or removed.

#include "model/world.hpp"
#include "support/groups.hpp"

#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

namespace sim {

/// Who is at war with whom.
class WarTable {
public:
    explicit WarTable(const world::WorldState& world);

    bool at_war(CountryId a, CountryId b) const {
        return std::ranges::any_of(enemies_[a], [=](CountryId enemy) { return enemy == b; });
    }

    bool in_any_war(CountryId country) const { return !enemies_[country].empty(); }

private:
    Groups<CountryId, CountryId> enemies_;
};

/// The table of wars, kept while the wars are those that it was built from: it follows from who
/// fights whom, in list order, and from the number of countries alone. So does which countries
/// are at war at all.
class KnownWars {
public:
    /// The table of the world as it is now, built again only if the wars have changed since the
    /// last call.
    const WarTable& of(const world::WorldState& world);

    /// 1 for a country at war, 0 for any other, by the value of its identifier, as of the last
    /// `of`. There is an entry for every value that an identifier can take, so that a lookup
    /// needs no test of range.
    std::span<const u8> at_war() const { return at_war_; }

private:
    std::optional<WarTable> table_;
    std::vector<u8> at_war_;
    std::size_t countries_ = 0;
    std::vector<std::pair<CountryId, CountryId>> sides_;
};

/// Some of the world's divisions, as one flag for each. The flags that are set are noted as they
/// are, so that a set kept from one use to the next clears only those.
class DivisionSet {
public:
    /// A set to be fitted to a world by `reset`.
    DivisionSet() = default;
    explicit DivisionSet(const world::WorldState& world) { reset(world); }

    /// Empties the set, and fits its flags to the world's list as it is now.
    void reset(const world::WorldState& world) {
        for (const std::size_t position : marked_) {
            flags_[position] = 0;
        }
        marked_.clear();
        flags_.resize(world.divisions.size());
        first_ = world.divisions.data();
    }

    void insert(const military::Division& division) {
        const std::size_t position = position_of(division);
        if (flags_[position] == 0) {
            marked_.push_back(position); // before the flag, which it is then sure to clear
            flags_[position] = 1;
        }
    }

    bool contains(const military::Division& division) const {
        return flags_[position_of(division)] != 0;
    }

private:
    std::size_t position_of(const military::Division& division) const {
        return static_cast<std::size_t>(&division - first_);
    }

    const military::Division* first_ = nullptr;
    std::vector<u8> flags_; ///< all 0 but at the positions in `marked_`
    std::vector<std::size_t> marked_;
};

/// The divisions named in the battles of the last hour, engaged or not.
DivisionSet fighting_divisions(const world::WorldState& world);

/// Where one of the world's divisions stands: its position in the world's list, and its province.
struct Station {
    u32 position;
    ProvinceId location;
};

/// The divisions in each province, in the order of the world's list. They are chained through one
/// array, so building the index takes a single pass and no allocation for any province.
class DivisionsByProvince {
public:
    class Iterator {
    public:
        using value_type = military::Division;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const DivisionsByProvince& index, u32 link) : index_(&index), link_(link) {}

        const military::Division& operator*() const { return index_->divisions_[position()]; }
        Iterator& operator++() {
            link_ = index_->next_[position()];
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t /*end*/) const { return link_ == END; }

    private:
        std::size_t position() const { return link_ - 1; }

        const DivisionsByProvince* index_ = nullptr;
        u32 link_ = END;
    };

    /// An index of no division, to be built by `rebuild`.
    DivisionsByProvince() = default;
    explicit DivisionsByProvince(const world::WorldState& world) { rebuild(world); }

    /// Indexes the world's divisions where they stand now, in the space of the last build.
    void rebuild(const world::WorldState& world);

    /// Indexes only the divisions at the positions of `among`, which ascend, where they stand now:
    /// they may have moved since the stations were taken.
    void rebuild(const world::WorldState& world, std::span<const Station> among);

    auto operator[](Subscript<ProvinceId> province) const {
        return std::ranges::subrange(Iterator(*this, first_[province]), std::default_sentinel);
    }

    /// Whether a division at war with `country` stands there, trained or not.
    bool has_enemy(ProvinceId province, CountryId country, const WarTable& wars) const;

    /// Moves one of the world's divisions, and keeps the index true.
    void relocate(military::Division& division, ProvinceId destination);

private:
    // A link is a position in the world's list plus one.
    static constexpr u32 END = 0;

    /// Where in the province's chain the link `wanted` stands, or belongs.
    u32& place_of(u32 wanted, ProvinceId province);

    /// Empties the index, and fits it to the world's lists.
    void clear(const world::WorldState& world);

    /// Puts each division of `links` at the head of the chain of its province: the links must
    /// descend.
    void chain(auto links);

    std::span<const military::Division> divisions_;
    IdList<ProvinceId, u32> first_; ///< `END` but for the provinces noted below
    std::vector<u32> next_;
    // The provinces whose chain the last build began, the first `begun_` of `headed_`, and those
    // that a move has since gone to. A build in the same space clears only these, which leaves
    // all of `first_` at `END` as a new index has it.
    std::vector<ProvinceId> headed_; ///< with room for a province for each division
    std::size_t begun_ = 0;
    std::vector<ProvinceId> moved_to_;
};

} // namespace sim
