#include "views/labels.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace views {
namespace {

using sim::CountryId;
using sim::ProvinceId;
using sim::u64;
using sim::u8;
using sim::geo::Geography;
using sim::world::WorldState;

constexpr u64 SMALLEST_LABELLED_AREA = 300; ///< cells
constexpr std::size_t FEWEST_FITTED = 4;    ///< provinces; fewer get a straight baseline
constexpr double SMALLEST_DETERMINANT = 1e-9;
constexpr double ANGLE_LIMIT = 1.05; ///< radians: steeper text is hard to read
constexpr double HALF_LENGTH_SHARE = 0.4;
constexpr double SLOPE_LIMIT = 0.4;
/// The rise at the ends of the label is at most the thickness divided by this: a division, since
/// multiplying by a rounded third would move some labels by a bit.
constexpr double RISE_DIVISOR = 3;
constexpr double OFFSET_SHARE = 0.25; ///< of the thickness
constexpr double LENGTH_SHARE = 0.8;
constexpr double CHARACTER_WIDTH = 1.1; ///< in font sizes
constexpr double HEIGHT_SHARE = 0.45;
constexpr double SMALLEST_FONT = 6;
constexpr double LARGEST_FONT = 90;

/// A connected territory of one owner: a stretch of the breadth-first order of all provinces.
struct Region {
    std::size_t begin = 0;
    std::size_t end = 0;
    u64 area = 0; ///< cells
};

/// Each province in the breadth-first order of its region, with every country's largest region
/// in it. Regions of different owners never touch, so one walk over the map finds them all.
struct Territories {
    std::vector<ProvinceId> order;
    sim::IdList<CountryId, Region> largest;

    std::span<const ProvinceId> provinces(const Region& region) const {
        return std::span(order).subspan(region.begin, region.end - region.begin);
    }
};

/// Regions grow from their lowest province. Of equal largest regions, the one holding the lowest
/// province wins.
Territories territories(const Geography& geo, const WorldState& world) {
    Territories found{.order = {},
                      .largest = sim::IdList<CountryId, Region>(world.countries.size())};
    found.order.reserve(geo.provinces.size());
    std::vector<u8> visited(geo.provinces.size());
    for (const ProvinceId start : geo.provinces.ids()) {
        const std::optional<CountryId> owner = world.provinces[start].owner;
        if (!owner || visited[start.value] != 0) {
            continue;
        }
        Region region{.begin = found.order.size()};
        visited[start.value] = 1;
        found.order.push_back(start);
        for (std::size_t next = region.begin; next < found.order.size(); ++next) {
            const sim::geo::ProvinceGeo& province = geo.provinces[found.order[next]];
            region.area += province.area;
            for (const ProvinceId neighbor : province.neighbors) {
                if (world.provinces[neighbor].owner == owner && visited[neighbor.value] == 0) {
                    visited[neighbor.value] = 1;
                    found.order.push_back(neighbor);
                }
            }
        }
        region.end = found.order.size();
        Region& largest = found.largest[*owner];
        if (region.area > largest.area) {
            largest = region;
        }
    }
    return found;
}

struct WeightedPoint {
    double x = 0;
    double y = 0;
    double weight = 0;
};

/// A point in the label frame, with half the side of a square of its province's area.
struct FramePoint {
    double u = 0;
    double v = 0;
    double weight = 0;
    double radius = 0;
};

struct Curve {
    double a = 0;
    double b = 0;
    double c = 0;
};

/// Weighted least squares of v = a u² + b u + c, by Cramer's rule on the normal equations. Row k
/// of those sums (w bₖ) bⱼ over the basis b = (1, u, u²), which is why two of the sums come in two
/// roundings; each expression keeps the grouping it has always had, so labels stay put.
Curve fit_baseline(std::span<const FramePoint> points) {
    if (points.size() < FEWEST_FITTED) {
        return {};
    }
    // S and T as the normal equations name them; s2r and s3r are S2′ and S3′.
    double s0 = 0;
    double s1 = 0;
    double s2 = 0;
    double s2r = 0;
    double s3 = 0;
    double s3r = 0;
    double s4 = 0;
    double t0 = 0;
    double t1 = 0;
    double t2 = 0;
    for (const FramePoint& point : points) {
        const double w = point.weight;
        const double u = point.u;
        const double v = point.v;
        const double q = u * u;
        s0 += w;
        s1 += w * u;
        s2 += w * q;
        s2r += (w * u) * u;
        s3 += (w * u) * q;
        s3r += (w * q) * u;
        s4 += (w * q) * q;
        t0 += w * v;
        t1 += (w * u) * v;
        t2 += (w * q) * v;
    }
    const double d1 = s2r * s0 - s1 * s1;
    const double d2 = s3 * s0 - s2 * s1;
    const double d3 = s3 * s1 - s2r * s2;
    const double det = (d1 * s4 - d2 * s3r) + s2 * d3;
    if (std::abs(det) < SMALLEST_DETERMINANT) {
        return {};
    }
    return {
        .a = ((d1 * t2 - (t1 * s0 - s1 * t0) * s3r) + s2 * (s1 * t1 - t0 * s2r)) / det,
        .b = (((t1 * s0 - s1 * t0) * s4 - d2 * t2) + s2 * (t0 * s3 - s2 * t1)) / det,
        .c = (((t0 * s2r - s1 * t1) * s4 - (t0 * s3 - s2 * t1) * s3r) + d3 * t2) / det,
    };
}

/// Keeps the text within the region: it rises at most a third of the thickness at its ends, and
/// neither tilts nor shifts far from the long axis.
Curve limited(Curve curve, double length, double thickness) {
    const double half = length * HALF_LENGTH_SHARE;
    const double rise = (std::abs(curve.a) * half) * half;
    const double most = thickness / RISE_DIVISOR;
    if (most < rise) {
        curve.a = (most / rise) * curve.a;
    }
    curve.b = std::clamp(curve.b, -SLOPE_LIMIT, SLOPE_LIMIT);
    curve.c = std::clamp(curve.c, thickness * -OFFSET_SHARE, thickness * OFFSET_SHARE);
    return curve;
}

/// Unicode scalar values of UTF-8 text: every byte but the continuation bytes starts one.
std::size_t character_count(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char byte) { return (static_cast<u8>(byte) & 0xC0U) != 0x80U; }));
}

CountryLabel label_of(const std::string& name, std::span<const WeightedPoint> points) {
    double total = 0;
    double x_sum = 0;
    double y_sum = 0;
    for (const WeightedPoint& point : points) {
        total += point.weight;
        x_sum += point.x * point.weight;
        y_sum += point.y * point.weight;
    }
    const double cx = x_sum / total;
    const double cy = y_sum / total;

    double sxx = 0;
    double sxy = 0;
    double syy = 0;
    for (const WeightedPoint& point : points) {
        const double dx = point.x - cx;
        const double dy = point.y - cy;
        sxx += (point.weight * dx) * dx;
        sxy += (point.weight * dx) * dy;
        syy += (point.weight * dy) * dy;
    }
    const double angle =
        std::clamp(0.5 * std::atan2(2 * sxy, sxx - syy), -ANGLE_LIMIT, ANGLE_LIMIT);
    const double sin = std::sin(angle);
    const double cos = std::cos(angle);

    std::vector<FramePoint> frame;
    frame.reserve(points.size());
    double u_min = std::numeric_limits<double>::infinity();
    double u_max = -u_min;
    double v_min = u_min;
    double v_max = -u_min;
    for (const WeightedPoint& point : points) {
        const double dx = point.x - cx;
        const double dy = point.y - cy;
        const FramePoint& at = frame.emplace_back(cos * dx + sin * dy, cos * dy - sin * dx,
                                                  point.weight, std::sqrt(point.weight) * 0.5);
        u_min = std::min(u_min, at.u - at.radius);
        u_max = std::max(u_max, at.u + at.radius);
        v_min = std::min(v_min, at.v - at.radius);
        v_max = std::max(v_max, at.v + at.radius);
    }
    const double length = u_max - u_min;
    const double thickness = v_max - v_min;
    const Curve curve = limited(fit_baseline(frame), length, thickness);

    const double middle = (u_min + u_max) * 0.5;
    const double half = (length * LENGTH_SHARE) * 0.5;
    const auto characters = static_cast<double>(std::max<std::size_t>(character_count(name), 1));
    const double size = std::min((length * LENGTH_SHARE) / (characters * CHARACTER_WIDTH),
                                 thickness * HEIGHT_SHARE);
    return {
        .text = name,
        .origin = {static_cast<float>(cx), static_cast<float>(cy)},
        .angle = angle,
        .curve = {static_cast<float>(curve.a), static_cast<float>(curve.b),
                  static_cast<float>(curve.c)},
        .u_from = middle - half,
        .u_to = middle + half,
        .font_size = std::clamp(size, SMALLEST_FONT, LARGEST_FONT),
    };
}

} // namespace

std::vector<CountryLabel> country_labels(const Geography& geo, const WorldState& world) {
    const Territories found = territories(geo, world);
    std::vector<CountryLabel> labels;
    std::vector<WeightedPoint> points;
    for (const sim::world::Country& country : world.countries) {
        const Region& region = found.largest[country.id];
        if (!country.alive || region.area < SMALLEST_LABELLED_AREA) {
            continue;
        }
        points.clear();
        for (const ProvinceId id : found.provinces(region)) {
            const sim::geo::ProvinceGeo& province = geo.provinces[id];
            points.push_back({static_cast<double>(province.center.x),
                              static_cast<double>(province.center.y),
                              static_cast<double>(province.area)});
        }
        labels.push_back(label_of(country.name, points));
    }
    return labels;
}

} // namespace views
