/*
 * Converts between the UTF-8 that crosses the interface and the code points the engine keeps.
 * Decoding sorts a lead byte by its value, then tests the following bytes against the range that
 * came with it, so malformed input turns into replacement characters and a cleared flag, not into
 * an error. Encoding is the inverse and takes the code points as they are, without a check.
 */
#include "host/text.hpp"

#include <cstdint>

namespace host::detail {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

/// The length of the sequence a lead byte begins and the range its second byte must lie in;
/// a length of 0 for a byte that begins none. Overlong forms and surrogates are refused here.
struct Lead {
    int length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
};

Lead lead(std::uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {.length = 2};
    }
    // E0 with a second byte below A0 would spell a code point under 0x800, which two bytes already
    // hold.
    if (byte == 0xE0) {
        return {.length = 3, .low = 0xA0};
    }
    // ED with a second byte from A0 up would spell a surrogate, D800 to DFFF.
    if (byte == 0xED) {
        return {.length = 3, .high = 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {.length = 3};
    }
    if (byte == 0xF0) {
        return {.length = 4, .low = 0x90};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {.length = 4};
    }
    // F4 8F BF BF is 10FFFF, the last code point.
    if (byte == 0xF4) {
        return {.length = 4, .high = 0x8F};
    }
    return {};
}

} // namespace

Decoded decode_utf8(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    Decoded decoded;
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] != '\0') {
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        if (byte < 0x80) {
            decoded.text += char32_t{byte};
            ++at;
            continue;
        }
        const Lead form = lead(byte);
        const auto length = static_cast<std::size_t>(form.length);
        // A sequence cut off by the end is refused here, which also keeps the loop from reading
        // past `bytes`.
        bool valid = length != 0 && at + length <= bytes.size();
        // Keeps the lead's payload bits. E2 82 AC has length 3 and mask 0x0F: 2, then 0x82, then
        // 0x20AC.
        char32_t code = byte & (0x7FU >> length);
        for (std::size_t next = 1; valid && next < length; ++next) {
            const auto follower = static_cast<std::uint8_t>(bytes[at + next]);
            const std::uint8_t low = next == 1 ? form.low : 0x80;
            const std::uint8_t high = next == 1 ? form.high : 0xBF;
            valid = follower >= low && follower <= high;
            code = (code << 6U) | (follower & 0x3FU);
        }
        if (valid) {
            decoded.text += code;
            at += length;
        } else {
            decoded.text += REPLACEMENT;
            decoded.well_formed = false;
            // Steps over one byte, so decoding can pick up again at a valid lead inside the broken
            // sequence.
            ++at;
        }
    }
    return decoded;
}

std::string encode_utf8(const Text& text) {
    std::string bytes;
    bytes.reserve(text.size());
    const auto put = [&](std::uint32_t byte) { bytes += static_cast<char>(byte); };
    for (const char32_t code : text) {
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0U | (code >> 6U));
            put(0x80U | (code & 0x3FU));
        } else if (code < 0x10000) {
            put(0xE0U | (code >> 12U));
            put(0x80U | ((code >> 6U) & 0x3FU));
            put(0x80U | (code & 0x3FU));
        } else {
            put(0xF0U | (code >> 18U));
            put(0x80U | ((code >> 12U) & 0x3FU));
            put(0x80U | ((code >> 6U) & 0x3FU));
            put(0x80U | (code & 0x3FU));
        }
    }
    return bytes;
}

} // namespace host::detail
