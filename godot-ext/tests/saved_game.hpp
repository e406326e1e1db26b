#pragma once

// A game that many orders, wars and battles have shaped, loaded from its save, and the means to
// change it before loading and to read the orders that calls have queued.

#include "extension.hpp"
#include "game/save.hpp"

#include <functional>
#include <string>

namespace quorvel::testing {

/// Twenty days after 600 orders of every kind, about a fifth of them invalid: wars, battles,
/// armies with and without commanders, divisions marching and training, constructions queued.
std::string played_game_path();

class SavedGame : public Extension {
protected:
    using Edit = std::function<void(sim::save::SaveGame&)>;

    void SetUp() override { load(); }

    /// Loads the played game, changed by `edit` first.
    void load(const Edit& edit = {});

    /// The orders queued so far, as a save lists them.
    std::string pending();

    /// Applies the queued orders without letting time pass.
    void apply_pending() { call("advance", {0.0, true, 0, -1}); }
};

} // namespace quorvel::testing
