// Map images and map modes: not built yet; every method stops the call.

#include "methods/game.hpp"
#include "support/stop.hpp"

// NOLINTBEGIN(readability-convert-member-functions-to-static)
namespace quorvel {

Vector2i QuorvelGame::map_size() const {
    sim::stop("map_size is not built yet");
}

Image QuorvelGame::province_map_image() const {
    sim::stop("province_map_image is not built yet");
}

Image QuorvelGame::elevation_image() const {
    sim::stop("elevation_image is not built yet");
}

Array QuorvelGame::info_images(std::int64_t /*mode*/, std::int64_t /*selected*/,
                               std::int64_t /*player*/) const {
    sim::stop("info_images is not built yet");
}

std::int64_t QuorvelGame::province_at(std::int64_t /*x*/, std::int64_t /*y*/) const {
    sim::stop("province_at is not built yet");
}

Vector2 QuorvelGame::province_center(std::int64_t /*id*/) const {
    sim::stop("province_center is not built yet");
}

} // namespace quorvel
// NOLINTEND(readability-convert-member-functions-to-static)
