// Save files from strangers: each input is the bytes of a save. One that is refused leaves no
// trace; one that loads must play, save and load again.

#include "game/save.hpp"

#include "content/content.hpp"
#include "fuzz/play.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

/// Larger maps are sound too, but would make each input take seconds.
constexpr sim::u64 MAX_FUZZED_CELLS = sim::u64{200} * 100;

} // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the name that libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto saved = sim::save::SaveGame::decode(bytes);
    if (!saved) {
        return 0;
    }
    if (sim::u64{saved->params.width} * saved->params.height > MAX_FUZZED_CELLS) {
        return 0;
    }
    try {
        auto game =
            sim::sim::Simulation::from_save(*std::move(saved), sim::content::Content::base());
        if (game) {
            fuzz::play_and_reload(*std::move(game), 50);
        } else if (game.error().text().empty()) {
            fuzz::fail("a save error without a text");
        }
    } catch (const sim::Stop& stop) {
        fuzz::fail(stop.what());
    }
    return 0;
}
