#include "ai/steps.hpp"

#include <algorithm>
#include <span>

namespace sim::ai {
namespace {

using military::Division;

constexpr int MAX_MOVES_PER_DAY = 12;

/// How many divisions each frontier province is to hold. The divisions are shared out evenly, the
/// lowest provinces getting the odd ones; while there is a war front, it gets them all.
class Quotas {
public:
    /// While there is a war front, `ranks` is filled with each front's rank among them.
    Quotas(std::span<const BorderProvince> frontier, u32 divisions, std::vector<u32>& ranks)
        : frontier_(frontier) {
        const auto fronts =
            static_cast<u32>(std::ranges::count(frontier, true, &BorderProvince::war_front));
        wars_ = fronts > 0;
        if (wars_) {
            ranks.resize(frontier.size());
            u32 ahead = 0;
            for (std::size_t position = 0; position < frontier.size(); ++position) {
                ranks[position] = ahead;
                ahead += frontier[position].war_front ? 1U : 0U;
            }
            ranks_ = ranks;
        }
        const u32 guarded = wars_ ? fronts : static_cast<u32>(frontier.size());
        share_ = divisions / guarded;
        odd_ = divisions % guarded;
    }

    /// The quota of the province at this place in the frontier.
    u32 at(std::size_t position) const {
        if (!wars_) {
            return of_rank(position);
        }
        return frontier_[position].war_front ? of_rank(ranks_[position]) : 0;
    }

private:
    u32 of_rank(std::size_t rank) const { return share_ + (rank < odd_ ? 1 : 0); }

    std::span<const BorderProvince> frontier_;
    std::span<const u32> ranks_;
    bool wars_ = false;
    u32 share_ = 0;
    u32 odd_ = 0;
};

/// Counts the country's trained divisions at the frontier provinces into `garrisons`, one for
/// each in the same order, and puts those free to be sent into `free`.
void man_posts(const Situation& situation, CountryId country, const Quotas& quotas,
               std::vector<Garrison>& garrisons, std::vector<const Division*>& free) {
    const CountryFrontier frontier = situation.frontiers.of(country);
    garrisons.assign(frontier.provinces().size(), {});
    free.clear();
    for (const Division* division : situation.divisions_of[country]) {
        if (!division->is_ready()) {
            continue;
        }
        const ProvinceId destination =
            division->movement ? division->movement->destination() : division->location;
        const std::optional<std::size_t> at = frontier.position(destination);
        if (at) {
            ++garrisons[*at].inbound;
        }
        if (!situation.is_idle(*division)) {
            continue;
        }
        if (at && garrisons[*at].present < quotas.at(*at)) {
            ++garrisons[*at].present;
        } else {
            free.push_back(division);
        }
    }
}

/// The posts that lack divisions, the neediest first; of equal needs the lowest province.
void posts_in_need(std::span<const BorderProvince> frontier, const Quotas& quotas,
                   std::span<const Garrison> garrisons, std::vector<Post>& posts) {
    posts.clear();
    for (std::size_t position = 0; position < frontier.size(); ++position) {
        const Post post{.province = frontier[position].id,
                        .quota = quotas.at(position),
                        .inbound = garrisons[position].inbound};
        if (post.need() > 0) {
            posts.push_back(post);
        }
    }
    std::ranges::sort(posts, [](const Post& a, const Post& b) {
        return a.need() != b.need() ? a.need() > b.need() : a.province < b.province;
    });
}

/// Takes the nearest division on the province's landmass out of `free`; the first among equals.
const Division* take_nearest(const geo::Geography& geo, std::vector<const Division*>& free,
                             ProvinceId province) {
    const geo::ProvinceGeo& goal = geo.provinces[province];
    const auto remoteness = [&](const Division* division) {
        const geo::ProvinceGeo& from = geo.provinces[division->location];
        return from.landmass == goal.landmass ? geo::squared_distance(from.center, goal.center)
                                              : std::numeric_limits<float>::infinity();
    };
    const auto nearest = std::ranges::min_element(free, {}, remoteness);
    if (nearest == free.end() || std::isinf(remoteness(*nearest))) {
        return nullptr;
    }
    const Division* division = *nearest;
    free.erase(nearest);
    return division;
}

} // namespace

void plan_defense(const Situation& situation, const world::Country& country, Orders& orders) {
    const std::span<const BorderProvince> frontier = situation.frontiers.frontier(country.id);
    if (frontier.empty()) {
        return;
    }
    const auto trained =
        std::ranges::count_if(situation.divisions_of[country.id],
                              [](const Division* division) { return division->is_ready(); });
    Scratch& scratch = situation.scratch;
    const Quotas quotas(frontier, static_cast<u32>(trained), scratch.ranks);
    man_posts(situation, country.id, quotas, scratch.garrisons, scratch.free);
    if (scratch.free.empty()) {
        return; // as on most days: then the posts need not be drawn up
    }
    std::vector<const Division*>& free = scratch.free;
    std::vector<Post>& posts = scratch.posts;
    posts_in_need(frontier, quotas, scratch.garrisons, posts);

    int moves = 0;
    for (Post& post : posts) {
        for (; post.need() > 0 && moves < MAX_MOVES_PER_DAY; ++post.inbound, ++moves) {
            const Division* division = take_nearest(situation.geo, free, post.province);
            if (!division) {
                break;
            }
            orders.emplace_back(sim::MoveDivision{country.id, division->id, post.province});
        }
    }
}

} // namespace sim::ai
