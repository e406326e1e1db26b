// Country labels: not built yet; every method stops the call.

#include "methods/game.hpp"
#include "support/stop.hpp"

// NOLINTBEGIN(readability-convert-member-functions-to-static)
namespace quorvel {

Array QuorvelGame::country_labels() const {
    sim::stop("country_labels is not built yet");
}

} // namespace quorvel
// NOLINTEND(readability-convert-member-functions-to-static)
