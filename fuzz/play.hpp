#pragma once

// What every fuzz target asks of a game that it could start: that it plays without a stop, and that
// its save loads again, into a game that goes on as the first one does.

#include "content/content.hpp"
#include "game/save.hpp"
#include "game/simulation.hpp"
#include "model/map_params.hpp"

#include <cstdio>
#include <cstdlib>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace fuzz {

/// A small map, so that one input takes milliseconds.
constexpr sim::mapgen::MapGenParams SMALL_MAP{.seed = 7,
                                              .width = 200,
                                              .height = 100,
                                              .land_provinces = 40,
                                              .sea_provinces = 10,
                                              .countries = 4};

/// Fails the run loudly, so that the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

/// Makes a game of a save: `Simulation::from_save`, or a test's faulty stand-in for it.
using Loader = std::function<std::expected<sim::sim::Simulation, sim::save::SaveError>(
    sim::save::SaveGame, std::shared_ptr<const sim::content::Content>)>;

/// What goes wrong when `game` plays `hours`, is saved and made again by `load`, and both games
/// play one more hour, which must end alike; nothing if all goes right.
inline std::optional<std::string> reload_fault(sim::sim::Simulation game, int hours,
                                               const Loader& load) {
    try {
        for (int hour = 0; hour < hours; ++hour) {
            game.tick();
        }
        const std::string bytes = game.to_save().encode();
        auto saved = sim::save::SaveGame::decode(bytes);
        if (!saved) {
            return "a save does not read back: " + saved.error().text();
        }
        auto loaded = load(*std::move(saved), game.content);
        if (!loaded) {
            return "a save does not load: " + loaded.error().text();
        }
        // The checksum covers the world alone: a game that was loaded with its world right but not
        // what it has yet to do, such as its pending orders, goes apart only in the hour after.
        game.tick();
        loaded->tick();
        if (game.checksum() != loaded->checksum()) {
            return "a loaded game goes another way";
        }
        return std::nullopt;
    } catch (const sim::Stop& stop) {
        return stop.what();
    }
}

/// Plays `hours`, then saves, loads and plays one more hour in both games, which must agree.
inline void play_and_reload(sim::sim::Simulation game, int hours) {
    if (const auto fault = reload_fault(std::move(game), hours, &sim::sim::Simulation::from_save)) {
        fail(fault->c_str());
    }
}

} // namespace fuzz
