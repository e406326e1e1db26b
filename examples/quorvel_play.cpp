// quorvel-play: plays a game the way a game's script does, through the engine class and its methods
// and nothing else, with the stand-in engine in place of the real one.

#include "host/host.hpp"
#include "map_picture.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

/// The files a content pack may have; a folder's others are not read.
constexpr std::array<std::string_view, 9> PACK_FILES = {
    "pack.toml",      "resources.toml", "equipment.toml", "battalions.toml", "constructions.toml",
    "templates.toml", "terrain.toml",   "deposits.toml",  "eras.toml"};

/// The seed of the game that a new engine object starts with.
constexpr std::int64_t DEFAULT_SEED = 1936;
/// At speed 2 one real second is one game day: 24 ticks, exactly.
constexpr double ONE_DAY_OF_SECONDS = 1.0;
constexpr std::int64_t SPEED_ONE_DAY_PER_SECOND = 2;
constexpr std::int64_t NO_PLAYER = -1;
// Columns of the standings.
constexpr std::size_t NAME_WIDTH = 24;
constexpr std::size_t NUMBER_WIDTH = 14;

struct Options {
    std::optional<std::int64_t> seed;
    std::vector<std::string> packs;
    std::string load;
    int days = 365;
    std::string save;
    std::string map;
};

/// What the library said when a call failed, or when it refused what it was asked.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One engine object of the game's class, and calls on it as a script makes them.
class Game {
public:
    explicit Game(host::Host& engine) : engine_(engine), object_(engine.create("QuorvelGame")) {}

    host::Value call(std::string_view method, std::vector<host::Value> arguments = {}) {
        engine_.clear_errors();
        host::CallResult result = engine_.call(object_, method, arguments, host::Form::Dynamic);
        if (!result.ok()) {
            std::string text;
            for (const host::ErrorMessage& error : engine_.errors()) {
                text += error.message + "\n";
            }
            throw Failure(std::string(method) + " failed: " + text);
        }
        return std::move(result.value);
    }

    /// Calls a method that answers "" for success and the reason otherwise.
    void expect_success(std::string_view method, std::vector<host::Value> arguments) {
        const host::Value answer = call(method, std::move(arguments));
        if (const auto& text = answer.as<std::string>(); !text.empty()) {
            throw Failure(text);
        }
    }

private:
    host::Host& engine_;
    host::ObjectId object_;
};

std::string read_file(const std::filesystem::path& path) {
    const std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        throw Failure("cannot read " + path.string());
    }
    return text.str();
}

void print(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
}

/// `text` padded with spaces to `width`, on the left for numbers.
std::string column(const std::string& text, std::size_t width, bool right = false) {
    const std::string padding(text.size() < width ? width - text.size() : 0, ' ');
    return right ? padding + text : text + padding;
}

/// A pack as the engine hands it over: file name to text.
host::Value read_pack(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
        throw Failure(folder.string() + " is no folder");
    }
    host::Dictionary files;
    for (const std::string_view name : PACK_FILES) {
        if (const std::filesystem::path path = folder / name; std::filesystem::exists(path)) {
            files.emplace_back(host::Value(name), host::Value(read_file(path)));
        }
    }
    return {std::move(files)};
}

std::string date_text(Game& game) {
    const host::Value answer = game.call("date");
    const auto& date = answer.as<host::PackedInt32Array>();
    // Room for the longest: a year of 32 bits, "-2147483648-12-31".
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", date.at(0), date.at(1), date.at(2));
    return text.data();
}

std::vector<std::string> country_names(Game& game) {
    std::vector<std::string> names;
    const auto count = game.call("country_count").as<std::int64_t>();
    names.reserve(static_cast<std::size_t>(count));
    for (std::int64_t country = 0; country < count; ++country) {
        names.push_back(game.call("country_info", {country})["name"].as<std::string>());
    }
    return names;
}

void set_up(Game& game, const Options& options) {
    if (!options.packs.empty()) {
        host::Array packs;
        for (const std::string& folder : options.packs) {
            packs.push_back(read_pack(folder));
        }
        game.expect_success("load_content",
                            {host::Value(std::move(packs)), options.seed.value_or(DEFAULT_SEED)});
    } else if (options.seed) {
        game.call("new_game", {*options.seed});
    }
    if (!options.load.empty()) {
        game.expect_success("load_game", {options.load});
    }
}

/// Prints the wars and capitulations of a day as they come.
void report(const host::Value& events, const std::string& date,
            const std::vector<std::string>& names) {
    const auto name = [&](const host::Value& country) {
        return names.at(static_cast<std::size_t>(country.as<std::int64_t>()));
    };
    for (const host::Value& event : events.as<host::Array>()) {
        const auto& kind = event["kind"].as<std::string>();
        if (kind == "war_declared") {
            print(date + "  " + name(event["attacker"]) + " declares war on " +
                  name(event["defender"]));
        } else if (kind == "capitulated") {
            print(date + "  " + name(event["country"]) + " capitulates to " +
                  name(event["winner"]));
        }
    }
}

void play(Game& game, int days, const std::vector<std::string>& names) {
    for (int day = 0; day < days; ++day) {
        const std::string date = date_text(game);
        const host::Value result =
            game.call("advance", {ONE_DAY_OF_SECONDS, false, SPEED_ONE_DAY_PER_SECOND, NO_PLAYER});
        report(result["events"], date, names);
    }
}

/// The countries by the land they own, the living first.
void print_standings(Game& game, const std::vector<std::string>& names) {
    struct Standing {
        std::string name;
        bool alive = false;
        std::int64_t provinces = 0;
        std::int64_t population = 0;
    };
    std::vector<Standing> standings;
    for (std::size_t country = 0; country < names.size(); ++country) {
        const host::Value info = game.call("country_info", {country});
        standings.push_back({names[country], info["alive"].as<bool>(),
                             info["provinces"].as<std::int64_t>(),
                             info["population"].as<std::int64_t>()});
    }
    std::ranges::stable_sort(standings, [](const Standing& a, const Standing& b) {
        return std::pair(a.alive, a.provinces) > std::pair(b.alive, b.provinces);
    });
    print("\nStandings on " + date_text(game));
    print(column("country", NAME_WIDTH) + column("provinces", NUMBER_WIDTH, true) +
          column("population", NUMBER_WIDTH, true));
    for (const Standing& standing : standings) {
        print(column(standing.name, NAME_WIDTH) +
              column(std::to_string(standing.provinces), NUMBER_WIDTH, true) +
              column(std::to_string(standing.population), NUMBER_WIDTH, true) +
              (standing.alive ? "" : "  (capitulated)"));
    }
}

int run(const Options& options) {
    host::Host engine(QUORVEL_LIBRARY);
    {
        Game game(engine);
        set_up(game, options);
        const std::vector<std::string> names = country_names(game);
        play(game, options.days, names);
        if (!options.save.empty()) {
            game.expect_success("save_game", {options.save});
        }
        if (!options.map.empty()) {
            write_political_map(game.call("province_map_image").as<host::Image>(),
                                game.call("info_images", {0, -1, -1})[0].as<host::Image>(),
                                options.map);
        }
        print_standings(game, names);
    }
    const host::UnloadReport unloaded = engine.unload();
    for (const std::string& fault : unloaded.faults) {
        std::fputs(("engine: " + fault + "\n").c_str(), stderr);
    }
    return unloaded.faults.empty() ? 0 : 1;
}

/// The number that `text` writes in decimal, with a leading minus or none, if it lies from `low` to
/// `high`. Otherwise the option fails as bad usage: the parser's own conversion would read a
/// leading 0 or 0x as another base and a number out of range as the end of the range.
template <class Number>
Number whole_number(const std::string& option, const std::string& text, Number low, Number high) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        throw CLI::ValidationError(option, "not a whole number from " + std::to_string(low) +
                                               " to " + std::to_string(high) + ": " + text);
    }
    return value;
}

int parse_and_run(int argc, char** argv) {
    Options options;
    CLI::App app("Plays a game of Quorvel through its engine methods and prints what happens.");
    app.add_option_function<std::string>(
           "--seed",
           [&options](const std::string& text) {
               options.seed = whole_number("--seed", text, std::numeric_limits<std::int64_t>::min(),
                                           std::numeric_limits<std::int64_t>::max());
           },
           "Starts a new game from this seed (signed 64-bit)")
        ->type_name("INT");
    app.add_option("--pack", options.packs,
                   "Loads exactly these content packs, each a folder (repeat for several)");
    app.add_option("--load", options.load, "Then loads this save file");
    app.add_option_function<std::string>(
           "--days",
           [&options](const std::string& text) {
               options.days = whole_number("--days", text, 0, std::numeric_limits<int>::max());
           },
           "Days to play (default 365)")
        ->type_name("INT");
    app.add_option("--save", options.save, "Then saves the game to this file");
    app.add_option("--map", options.map, "Then draws the political map into this PNG file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    return run(options);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return parse_and_run(argc, argv);
    } catch (const std::exception& error) {
        std::fputs((std::string(error.what()) + "\n").c_str(), stderr);
    } catch (...) {
        std::fputs("failed for an unknown reason\n", stderr);
    }
    return 1;
}
