// Province, state, country and economy information: not built yet; every method stops the call.

#include "methods/game.hpp"
#include "support/stop.hpp"

// NOLINTBEGIN(readability-convert-member-functions-to-static)
namespace quorvel {

std::int64_t QuorvelGame::country_count() const {
    sim::stop("country_count is not built yet");
}

Dictionary QuorvelGame::province_info(std::int64_t /*id*/) const {
    sim::stop("province_info is not built yet");
}

Dictionary QuorvelGame::state_info(std::int64_t /*id*/) const {
    sim::stop("state_info is not built yet");
}

Dictionary QuorvelGame::country_info(std::int64_t /*id*/) const {
    sim::stop("country_info is not built yet");
}

bool QuorvelGame::at_war(std::int64_t /*a*/, std::int64_t /*b*/) const {
    sim::stop("at_war is not built yet");
}

Dictionary QuorvelGame::economy_info(std::int64_t /*id*/) const {
    sim::stop("economy_info is not built yet");
}

String QuorvelGame::can_build(std::int64_t /*country*/, std::int64_t /*state*/,
                              std::int64_t /*kind*/) const {
    sim::stop("can_build is not built yet");
}

} // namespace quorvel
// NOLINTEND(readability-convert-member-functions-to-static)
