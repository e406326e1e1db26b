// Plays default games of the given seeds and writes their saves, so that builds can be compared
// byte for byte: a save replays only if every build generates the same map and runs the same rules.
//
// usage: quorvel-saves DIRECTORY DAYS SEED...
// Writes DIRECTORY/seed-SEED-day-D.json after every 365th day and after the last one.

#include "game/simulation.hpp"
#include "model/map_params.hpp"

#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr int HOURS_PER_DAY = 24;
constexpr int DAYS_PER_YEAR = 365;

template <class Number>
std::optional<Number> parse(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool write(const sim::sim::Simulation& game, const std::string& directory, long long seed,
           int day) {
    const std::string path =
        directory + "/seed-" + std::to_string(seed) + "-day-" + std::to_string(day) + ".json";
    if (auto written = game.to_save().write(path); !written) {
        std::fputs((path + ": " + written.error().text() + "\n").c_str(), stderr);
        return false;
    }
    return true;
}

bool play(const std::string& directory, int days, long long seed) {
    sim::sim::Simulation game = sim::sim::Simulation::create({.seed = static_cast<sim::u64>(seed)});
    for (int day = 1; day <= days; ++day) {
        for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
            game.tick();
        }
        if ((day % DAYS_PER_YEAR == 0 || day == days) && !write(game, directory, seed, day)) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    const std::optional<int> days = arguments.size() > 2 ? parse<int>(arguments[2]) : std::nullopt;
    if (arguments.size() < 4 || !days || *days < 1) {
        std::fputs("usage: quorvel-saves DIRECTORY DAYS SEED...\n", stderr);
        return 2;
    }
    for (const char* text : arguments.subspan(3)) {
        const std::optional<long long> seed = parse<long long>(text);
        if (!seed) {
            std::fputs((std::string("not a seed: ") + text + "\n").c_str(), stderr);
            return 2;
        }
        if (!play(arguments[1], *days, *seed)) {
            return 1;
        }
    }
    return 0;
}
