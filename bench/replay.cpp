// Plays a game with every country run by the computer and prints "DAY CHECKSUM" after each day,
// or only after the last with --last. Two builds that play alike print the same lines.
//
// usage: replay [default|small|large] [SEED] [DAYS] [--last]

#include "game/simulation.hpp"

#include <charconv>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <span>
#include <string_view>

namespace {

std::optional<sim::mapgen::MapGenParams> map_of(std::string_view size) {
    if (size == "default") {
        return sim::mapgen::MapGenParams{};
    }
    if (size == "small") {
        return sim::mapgen::MapGenParams{
            .width = 200, .height = 100, .land_provinces = 40, .sea_provinces = 10, .countries = 4};
    }
    if (size == "large") {
        return sim::mapgen::MapGenParams{.width = 4800,
                                         .height = 2400,
                                         .land_provinces = 10000,
                                         .sea_provinces = 1200,
                                         .countries = 200};
    }
    // An unknown name gives no map, which main answers with the usage text and exit code 2.
    return std::nullopt;
}

template <typename Number>
bool parse(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "12x" reads as 12 but leaves end at the x, so it fails.
    // Empty text fails through the error code.
    return error == std::errc{} && end == text.data() + text.size();
}

// The number base and the fill character stay set on the stream, while setw holds for one output
// only. So the day needs std::dec each time: 0xabc on day 10 prints as "10 0000000000000abc", with
// the zeros from the fill that main sets beforehand.
void print(int day, std::uint64_t checksum) {
    std::cout << std::dec << day << ' ' << std::hex << std::setw(16) << checksum << '\n';
}

} // namespace

int main(int argc, char** argv) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    std::optional<sim::mapgen::MapGenParams> params = map_of(args.size() > 1 ? args[1] : "default");
    int days = 3650;
    const bool last_only = args.size() > 4 && std::string_view(args[4]) == "--last";
    // The map is tested first, so that params holds a value when the seed is parsed into it.
    if (!params || (args.size() > 2 && !parse(std::string_view(args[2]), params->seed)) ||
        (args.size() > 3 && !parse(std::string_view(args[3]), days))) {
        std::cerr << "usage: replay [default|small|large] [SEED] [DAYS] [--last]\n";
        return 2;
    }

    sim::sim::Simulation game = sim::sim::Simulation::create(*params);
    std::cout << std::hex << std::setfill('0');
    // The state before any tick, printed with --last too.
    print(0, game.checksum());
    for (int day = 1; day <= days; ++day) {
        // The tick itself reports the change of day, so no hours are counted here.
        while (!game.tick().new_day) {
        }
        if (!last_only || day == days) {
            print(day, game.checksum());
        }
    }
    return 0;
}
