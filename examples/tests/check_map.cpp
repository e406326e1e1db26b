// Checks a political map that quorvel-play drew against the colours that the methods give for the
// game it drew: the game is loaded from its save, in the stand-in engine. Each cell whose right and
// lower neighbours lie in its own province must be its province's colour, exactly; each other cell,
// on a border, no lighter in any channel and darker in one. Prints how many cells of sea and of
// land it compared, or the first cell that is wrong, and exits with 1 for a wrong picture.
//
// usage: quorvel-check-map SAVE PICTURE

#include "host/host.hpp"

#include <stb/stb_image.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t RGB = 3;
constexpr std::size_t COLOUR_BYTES = 4; ///< RGBA8
constexpr std::size_t DATA_BYTES = 16;  ///< RGBAF
constexpr std::size_t FLAGS_CHANNEL = 2;
constexpr unsigned LAND_FLAG = 1;

using Colour = std::array<unsigned, RGB>;

struct Map {
    std::size_t width = 0;
    std::size_t height = 0;
    std::vector<std::uint32_t> provinces; ///< of each cell, row by row
    std::vector<Colour> colours;          ///< of each province
    std::vector<bool> land;               ///< of each province
};

float float_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    float value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

Map map_of(const char* save) {
    host::Host engine(QUORVEL_LIBRARY);
    const host::ObjectId game = engine.create("QuorvelGame");
    const auto call = [&](std::string_view method, std::vector<host::Value> arguments) {
        host::CallResult result = engine.call(game, method, arguments, host::Form::Dynamic);
        if (!result.ok()) {
            throw std::runtime_error(std::string(method) + " failed");
        }
        return std::move(result.value);
    };
    if (const host::Value answer = call("load_game", {std::string(save)});
        !answer.as<std::string>().empty()) {
        throw std::runtime_error(answer.as<std::string>());
    }
    const host::Value image = call("province_map_image", {});
    const host::Value images =
        call("info_images", {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-1}});
    const auto& cells = image.as<host::Image>();
    const auto& colours = images[0].as<host::Image>();
    const auto& data = images[1].as<host::Image>();
    Map map{.width = static_cast<std::size_t>(cells.width),
            .height = static_cast<std::size_t>(cells.height)};
    for (std::size_t cell = 0; cell < map.width * map.height; ++cell) {
        map.provinces.push_back(
            static_cast<std::uint32_t>(float_at(cells.bytes, cell * sizeof(float))));
    }
    for (std::size_t province = 0; province * COLOUR_BYTES < colours.bytes.size(); ++province) {
        const std::uint8_t* colour = colours.bytes.data() + province * COLOUR_BYTES;
        map.colours.push_back({colour[0], colour[1], colour[2]});
        const auto flags = static_cast<unsigned>(
            float_at(data.bytes, province * DATA_BYTES + FLAGS_CHANNEL * sizeof(float)));
        map.land.push_back((flags & LAND_FLAG) != 0);
    }
    engine.free(game);
    return map;
}

std::ostream& operator<<(std::ostream& out, const Colour& colour) {
    return out << "(" << colour[0] << ", " << colour[1] << ", " << colour[2] << ")";
}

/// What is wrong with the picture's cell (x, y), if anything.
std::optional<std::string> cell_fault(const Map& map, std::span<const std::uint8_t> drawn,
                                      std::size_t x, std::size_t y) {
    const std::size_t cell = y * map.width + x;
    const std::uint32_t province = map.provinces[cell];
    const bool border = (x + 1 < map.width && map.provinces[cell + 1] != province) ||
                        (y + 1 < map.height && map.provinces[cell + map.width] != province);
    const Colour& wanted = map.colours.at(province);
    const Colour got = {drawn[cell * RGB], drawn[cell * RGB + 1], drawn[cell * RGB + 2]};
    bool right = got == wanted;
    if (border) {
        right = !right;
        for (std::size_t channel = 0; channel < RGB; ++channel) {
            right = right && got[channel] <= wanted[channel];
        }
    }
    if (right) {
        return std::nullopt;
    }
    std::ostringstream fault;
    fault << "cell (" << x << ", " << y << ")" << (border ? ", on a border," : "")
          << " of province " << province << " is " << got << "; its colour is " << wanted;
    return fault.str();
}

void say(FILE* stream, const std::string& line) {
    std::fputs((line + "\n").c_str(), stream);
}

int check(const char* save, const char* picture) {
    const Map map = map_of(save);
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<std::uint8_t, decltype(&stbi_image_free)> pixels(
        stbi_load(picture, &width, &height, &channels, RGB), &stbi_image_free);
    std::ostringstream fault;
    if (!pixels) {
        fault << picture << " is no picture: " << stbi_failure_reason();
    } else if (static_cast<std::size_t>(width) != map.width ||
               static_cast<std::size_t>(height) != map.height) {
        fault << "the picture is " << width << " x " << height << " cells, the map " << map.width
              << " x " << map.height;
    }
    if (!fault.str().empty()) {
        say(stderr, fault.str());
        return 1;
    }
    const std::span<const std::uint8_t> drawn(pixels.get(), map.width * map.height * RGB);
    std::size_t sea = 0;
    std::size_t land = 0;
    for (std::size_t y = 0; y < map.height; ++y) {
        for (std::size_t x = 0; x < map.width; ++x) {
            if (const auto wrong = cell_fault(map, drawn, x, y)) {
                say(stderr, *wrong);
                return 1;
            }
            ++(map.land.at(map.provinces[y * map.width + x]) ? land : sea);
        }
    }
    std::ostringstream compared;
    compared << sea << " cells of sea and " << land << " of land are as the methods give them";
    say(stdout, compared.str());
    return sea > 0 && land > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: quorvel-check-map SAVE PICTURE\n", stderr);
        return 2;
    }
    try {
        return check(argv[1], argv[2]);
    } catch (const std::exception& error) {
        say(stderr, error.what());
        return 1;
    }
}
