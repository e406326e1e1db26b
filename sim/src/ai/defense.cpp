#include "ai/steps.hpp"

#include <algorithm>

namespace sim::ai {
namespace {

using military::Division;

constexpr int MAX_MOVES_PER_DAY = 12;

/// A frontier province and its garrison.
struct Post {
    ProvinceId province;
    u32 quota = 0;
    u32 present = 0; ///< idle divisions there that count toward the quota
    u32 inbound = 0; ///< all divisions that stand there or are on their way

    u32 need() const { return saturating_sub(quota, inbound); }
};

/// One post for each frontier province, in the same order. The divisions are shared out evenly,
/// the lowest provinces getting the odd ones; while there is a war front, it gets them all.
std::vector<Post> set_quotas(std::span<const BorderProvince> frontier, u32 divisions) {
    const auto fronts = std::ranges::count(frontier, true, &BorderProvince::war_front);
    const auto guarded = static_cast<u32>(fronts > 0 ? fronts : std::ssize(frontier));

    const u32 share = divisions / guarded;
    const u32 odd = divisions % guarded;
    std::vector<Post> posts;
    posts.reserve(frontier.size());
    u32 served = 0;
    for (const BorderProvince& province : frontier) {
        Post& post = posts.emplace_back(province.id);
        if (province.war_front || fronts == 0) {
            post.quota = share + (served++ < odd ? 1 : 0);
        }
    }
    return posts;
}

/// Counts the country's trained divisions at their posts, and returns those free to be sent.
std::vector<const Division*> man_posts(const Situation& situation, CountryId country,
                                       std::vector<Post>& posts) {
    std::vector<const Division*> free;
    for (const Division* division : situation.divisions_of[country]) {
        if (!division->is_ready()) {
            continue;
        }
        const ProvinceId destination =
            division->movement ? division->movement->destination() : division->location;
        const std::optional<std::size_t> at = situation.frontiers.position(country, destination);
        if (at) {
            ++posts[*at].inbound;
        }
        if (!situation.is_idle(*division)) {
            continue;
        }
        if (at && posts[*at].present < posts[*at].quota) {
            ++posts[*at].present;
        } else {
            free.push_back(division);
        }
    }
    return free;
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
    std::vector<Post> posts = set_quotas(frontier, static_cast<u32>(trained));
    std::vector<const Division*> free = man_posts(situation, country.id, posts);
    if (free.empty()) {
        return;
    }

    std::erase_if(posts, [](const Post& post) { return post.need() == 0; });
    std::ranges::sort(posts, [](const Post& a, const Post& b) {
        return a.need() != b.need() ? a.need() > b.need() : a.province < b.province;
    });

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
