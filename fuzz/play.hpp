#pragma once

// What every fuzz target asks of a game that it could start: that it plays without a stop, and that
// its save loads again, into a game that goes on as the first one does.

#include "game/simulation.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace fuzz {

/// Fails the run loudly, so that the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

/// Plays `hours`, then saves, loads and plays one more hour in both games, which must agree.
inline void play_and_reload(sim::sim::Simulation game, int hours) {
    try {
        for (int hour = 0; hour < hours; ++hour) {
            game.tick();
        }
        const std::string bytes = game.to_save().encode();
        auto saved = sim::save::SaveGame::decode(bytes);
        if (!saved) {
            fail(("a save does not read back: " + saved.error().text()).c_str());
        }
        auto loaded = sim::sim::Simulation::from_save(*std::move(saved), game.content);
        if (!loaded) {
            fail(("a save does not load: " + loaded.error().text()).c_str());
        }
        game.tick();
        loaded->tick();
        if (game.checksum() != loaded->checksum()) {
            fail("a loaded game goes another way");
        }
    } catch (const sim::Stop& stop) {
        fail(stop.what());
    }
}

} // namespace fuzz
