// Military information: not built yet; every method stops the call.

#include "methods/game.hpp"
#include "support/stop.hpp"

// NOLINTBEGIN(readability-convert-member-functions-to-static)
namespace quorvel {

Dictionary QuorvelGame::army_info(std::int64_t /*id*/) const {
    sim::stop("army_info is not built yet");
}

Dictionary QuorvelGame::template_preview(const PackedInt32Array& /*battalions*/) const {
    sim::stop("template_preview is not built yet");
}

Dictionary QuorvelGame::division_info(std::int64_t /*id*/) const {
    sim::stop("division_info is not built yet");
}

Array QuorvelGame::armies_info(std::int64_t /*country*/) const {
    sim::stop("armies_info is not built yet");
}

Array QuorvelGame::commanders_info(std::int64_t /*country*/) const {
    sim::stop("commanders_info is not built yet");
}

PackedInt64Array QuorvelGame::unassigned_divisions(std::int64_t /*country*/) const {
    sim::stop("unassigned_divisions is not built yet");
}

bool QuorvelGame::division_exists(std::int64_t /*id*/) const {
    sim::stop("division_exists is not built yet");
}

} // namespace quorvel
// NOLINTEND(readability-convert-member-functions-to-static)
