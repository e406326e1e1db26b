/*
 * Turns an image of province ids, one float per cell, into an RGB picture. The ids are unpacked
 * first, and each then indexes a table of four-byte colours. Cells that border another province
 * are darkened before the PNG is written.
 */
#include "map_picture.hpp"

#include <stb/stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::size_t RGBA = 4;
constexpr std::size_t RGB = 3;
/// Borders keep this share of the province colour, in 256ths.
constexpr unsigned BORDER_SHADE = 160;

std::vector<std::uint32_t> province_ids(const host::Image& provinces) {
    std::vector<std::uint32_t> ids(provinces.bytes.size() / sizeof(float));
    for (std::size_t cell = 0; cell < ids.size(); ++cell) {
        float id = 0;
        // Copied bytewise because the buffer holds plain bytes, not float objects.
        std::memcpy(&id, provinces.bytes.data() + cell * sizeof(float), sizeof id);
        ids[cell] = static_cast<std::uint32_t>(id);
    }
    return ids;
}

} // namespace

void write_political_map(const host::Image& provinces, const host::Image& colors,
                         const std::string& path) {
    const auto width = static_cast<std::size_t>(provinces.width);
    const auto height = static_cast<std::size_t>(provinces.height);
    const std::vector<std::uint32_t> ids = province_ids(provinces);
    std::vector<std::uint8_t> pixels(width * height * RGB);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t cell = y * width + x;
            const std::uint32_t id = ids[cell];
            // Looks only right and down, so one side of a border darkens: in a single row of ids 5
            // 5 7, just the middle cell. The size checks keep a row's last cell from being
            // compared with the next row's first.
            const bool border = (x + 1 < width && ids[cell + 1] != id) ||
                                (y + 1 < height && ids[cell + width] != id);
            for (std::size_t channel = 0; channel < RGB; ++channel) {
                // Province 3's green is byte 3 * 4 + 1 = 13. On a border, 200 becomes 200 * 160 /
                // 256 = 125.
                const unsigned value = colors.bytes.at(id * RGBA + channel);
                pixels[cell * RGB + channel] =
                    static_cast<std::uint8_t>(border ? value * BORDER_SHADE / 256 : value);
            }
        }
    }
    if (stbi_write_png(path.c_str(), provinces.width, provinces.height, RGB, pixels.data(),
                       provinces.width * static_cast<int>(RGB)) == 0) {
        throw std::runtime_error("cannot write " + path);
    }
}
