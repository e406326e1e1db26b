// Unit stacks, battle markers and capitals: not built yet; every method stops the call.

#include "methods/game.hpp"
#include "support/stop.hpp"

// NOLINTBEGIN(readability-convert-member-functions-to-static)
namespace quorvel {

Array QuorvelGame::unit_stacks(bool /*per_state*/) const {
    sim::stop("unit_stacks is not built yet");
}

PackedVector2Array QuorvelGame::battle_markers() const {
    sim::stop("battle_markers is not built yet");
}

Array QuorvelGame::capitals() const {
    sim::stop("capitals is not built yet");
}

} // namespace quorvel
// NOLINTEND(readability-convert-member-functions-to-static)
