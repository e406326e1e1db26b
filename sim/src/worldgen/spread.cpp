#include "worldgen/spread.hpp"

#include <algorithm>
#include <limits>

namespace sim::mapgen {
namespace {

/// A point and its squared distance from the nearest pick.
struct Gap {
    float size = std::numeric_limits<float>::infinity();
    u32 point = 0;
};

/// The gaps of a few consecutive points, with the box around those points.
///
/// Places are numbered roughly in map order, so the boxes are small and a new pick matters to few
/// of them. Skipping the others is exact: rounding is monotonic, so no point in a box measures as
/// nearer than the box does.
class Cluster {
public:
    Cluster(std::span<const geo::Point> points, u32 first)
        : points_(points), first_(first), low_(points.front()), high_(low_),
          gaps_(points.size(), Gap{}.size) {
        for (const auto [x, y] : points) {
            low_ = {std::min(low_.x, x), std::min(low_.y, y)};
            high_ = {std::max(high_.x, x), std::max(high_.y, y)};
        }
    }

    /// The earliest of equals.
    Gap widest() const { return widest_; }

    void narrow_by(geo::Point pick) {
        const geo::Point nearest{std::clamp(pick.x, low_.x, high_.x),
                                 std::clamp(pick.y, low_.y, high_.y)};
        if (geo::squared_distance(nearest, pick) >= widest_.size) {
            return;
        }
        widest_ = {0, first_};
        for (u32 i = 0; i < points_.size(); ++i) {
            gaps_[i] = std::min(gaps_[i], geo::squared_distance(points_[i], pick));
            if (gaps_[i] > widest_.size) {
                widest_ = {gaps_[i], first_ + i};
            }
        }
    }

private:
    std::span<const geo::Point> points_;
    u32 first_;
    geo::Point low_;
    geo::Point high_;
    Gap widest_;
    std::vector<float> gaps_;
};

} // namespace

std::vector<u32> farthest_points(std::span<const geo::Point> points, u32 first, std::size_t count) {
    // The square root balances the boxes to test against the points to measure.
    const auto each = saturate<u32>(std::sqrt(static_cast<float>(points.size())));
    std::vector<Cluster> clusters;
    for (u32 begin = 0; begin < points.size(); begin += each) {
        const std::size_t size = std::min<std::size_t>(each, points.size() - begin);
        clusters.emplace_back(points.subspan(begin, size), begin);
    }

    std::vector<u32> picks{first};
    while (picks.size() < std::min(count, points.size())) {
        Gap widest{0, 0};
        for (Cluster& cluster : clusters) {
            cluster.narrow_by(points[picks.back()]);
            if (cluster.widest().size > widest.size) {
                widest = cluster.widest();
            }
        }
        picks.push_back(widest.point);
    }
    return picks;
}

} // namespace sim::mapgen
