/*
 * Creates the object with a game already running and swaps in later ones.
 */
#include "methods/game.hpp"

#include "methods/map_params.hpp"

#include <utility>

namespace quorvel {

QuorvelGame::QuorvelGame() : game_(sim::sim::Simulation::create(default_map(DEFAULT_SEED))) {}

void QuorvelGame::replace_game(sim::sim::Simulation game) {
    game_ = std::move(game);
    // Leftover hours belong to the old game; kept, they would push the new one ahead.
    hour_accumulator_ = 0;
}

} // namespace quorvel
