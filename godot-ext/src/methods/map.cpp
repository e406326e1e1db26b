// Map images and map modes: the map's own images, the per-province images of one map mode, and
// what lies where.

#include "views/map.hpp"

#include "methods/game.hpp"
#include "methods/map_point.hpp"
#include "methods/narrow.hpp"
#include "support/stop.hpp"
#include "views/map_modes.hpp"

#include <optional>
#include <utility>

namespace quorvel {
namespace {

// The formats are translated by name, as the two enumerations are separate types whose numbers
// need not agree.
bindings::ImageFormat engine_format(views::ImageFormat format) {
    switch (format) {
    case views::ImageFormat::L8:
        return bindings::ImageFormat::L8;
    case views::ImageFormat::RGBA8:
        return bindings::ImageFormat::Rgba8;
    case views::ImageFormat::RF:
        return bindings::ImageFormat::Rf;
    case views::ImageFormat::RGBAF:
        return bindings::ImageFormat::Rgbaf;
    }
    // Reached by a value that no case names. Stopping here is better than giving the engine pixels
    // under a wrong format.
    sim::stop("no such image format");
}

/// The pixels copied once, into the engine's image.
Image engine_image(const views::Image& image) {
    std::optional<Image> made =
        Image::create(image.width, image.height, engine_format(image.format),
                      bindings::PackedByteArray::of(image.bytes));
    // The size, format and bytes all come from the views, not from a script, so a refusal means a
    // broken view and is not reported as an ordinary error.
    if (!made) {
        sim::stop("valid image data");
    }
    // `*made` is an lvalue, so without the move the image would be copied out of the optional.
    return std::move(*made);
}

} // namespace

Vector2i QuorvelGame::map_size() const {
    return {static_cast<std::int32_t>(game_.geo.width),
            static_cast<std::int32_t>(game_.geo.height)};
}

Image QuorvelGame::province_map_image() const {
    return engine_image(views::province_map_image(game_.geo));
}

Image QuorvelGame::elevation_image() const {
    return engine_image(views::elevation_image(game_.geo));
}

Array QuorvelGame::info_images(std::int64_t mode, std::int64_t selected,
                               std::int64_t player) const {
    // One call makes both images, so they show the same state of the world. Scripts tell them
    // apart by position: colours first, data second. A negative player stands for none.
    const views::InfoImages images =
        views::info_images(game_.geo, game_.world, views::map_mode(mode), selected,
                           narrow_unless_negative<sim::CountryId>(player));
    Array result;
    result.push_back(engine_image(images.colors));
    result.push_back(engine_image(images.data));
    return result;
}

std::int64_t QuorvelGame::province_at(std::int64_t x, std::int64_t y) const {
    // The coordinates are passed on without narrowing, which could turn a point far off the map
    // into one on it.
    return views::province_at(game_.geo, x, y);
}

Vector2 QuorvelGame::province_center(std::int64_t id) const {
    return engine_point(game_.geo.provinces[narrow<sim::ProvinceId>(id)].center);
}

} // namespace quorvel
