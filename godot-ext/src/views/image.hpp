#pragma once

#include "support/numbers.hpp"

#include <bit>
#include <cstddef>
#include <vector>

namespace views {

using sim::u32;
using sim::u8;

/// How a pixel is laid out. Numbered as the engine numbers its image formats, which the bridge
/// passes on unchanged.
enum class ImageFormat : u8 {
    L8 = 0,    ///< one byte
    RGBA8 = 5, ///< four bytes: red, green, blue, alpha
    RF = 8,    ///< one 32-bit float
    RGBAF = 11 ///< four 32-bit floats: red, green, blue, alpha
};

constexpr std::size_t bytes_per_pixel(ImageFormat format) {
    switch (format) {
    case ImageFormat::L8:
        return 1;
    case ImageFormat::RGBA8:
    case ImageFormat::RF:
        return 4;
    case ImageFormat::RGBAF:
        return 16;
    }
    return 0;
}

/// Raw pixels: rows top to bottom, pixels left to right, channels in the order of the format,
/// floats little-endian. `bytes` holds exactly width × height pixels.
struct Image {
    ImageFormat format = ImageFormat::L8;
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> bytes;

    /// All pixels zero.
    static Image blank(ImageFormat format, u32 width, u32 height) {
        return {format, width, height,
                std::vector<u8>(std::size_t{width} * height * bytes_per_pixel(format))};
    }
};

/// Writes `value` little-endian at `out`, whatever the machine's own order.
inline void put_float(u8* out, float value) {
    const auto bits = std::bit_cast<u32>(value);
    for (unsigned byte = 0; byte < 4; ++byte) {
        out[byte] = static_cast<u8>(bits >> (8 * byte));
    }
}

} // namespace views
