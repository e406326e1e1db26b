// The player's orders: not built yet; every method stops the call.

#include "methods/game.hpp"
#include "support/stop.hpp"

// NOLINTBEGIN(readability-convert-member-functions-to-static)
namespace quorvel {

void QuorvelGame::create_army(std::int64_t /*country*/) {
    sim::stop("create_army is not built yet");
}

void QuorvelGame::disband_army(std::int64_t /*country*/, std::int64_t /*army*/) {
    sim::stop("disband_army is not built yet");
}

void QuorvelGame::assign_to_army(std::int64_t /*country*/, std::int64_t /*army*/,
                                 const PackedInt64Array& /*ids*/) {
    sim::stop("assign_to_army is not built yet");
}

void QuorvelGame::assign_commander(std::int64_t /*country*/, std::int64_t /*army*/,
                                   std::int64_t /*commander*/) {
    sim::stop("assign_commander is not built yet");
}

void QuorvelGame::set_player(std::int64_t /*new_*/, std::int64_t /*old*/) {
    sim::stop("set_player is not built yet");
}

void QuorvelGame::declare_war(std::int64_t /*country*/, std::int64_t /*target*/) {
    sim::stop("declare_war is not built yet");
}

void QuorvelGame::annex(std::int64_t /*province*/, std::int64_t /*country*/) {
    sim::stop("annex is not built yet");
}

void QuorvelGame::set_production(std::int64_t /*country*/, std::int64_t /*equipment*/,
                                 std::int64_t /*factories*/) {
    sim::stop("set_production is not built yet");
}

void QuorvelGame::queue_construction(std::int64_t /*country*/, std::int64_t /*state*/,
                                     std::int64_t /*kind*/) {
    sim::stop("queue_construction is not built yet");
}

void QuorvelGame::cancel_construction(std::int64_t /*country*/, std::int64_t /*index*/) {
    sim::stop("cancel_construction is not built yet");
}

void QuorvelGame::recruit(std::int64_t /*country*/, std::int64_t /*template_*/,
                          std::int64_t /*province*/) {
    sim::stop("recruit is not built yet");
}

void QuorvelGame::add_template(std::int64_t /*country*/, const String& /*name*/,
                               const PackedInt32Array& /*battalions*/) {
    sim::stop("add_template is not built yet");
}

Dictionary QuorvelGame::move_divisions(std::int64_t /*country*/, const PackedInt64Array& /*ids*/,
                                       std::int64_t /*target*/) {
    sim::stop("move_divisions is not built yet");
}

void QuorvelGame::stop_divisions(std::int64_t /*country*/, const PackedInt64Array& /*ids*/) {
    sim::stop("stop_divisions is not built yet");
}

} // namespace quorvel
// NOLINTEND(readability-convert-member-functions-to-static)
