#pragma once

#include "support/numbers.hpp"

#include <string_view>

namespace sim {

/// The 64-bit FNV-1a hash, behind the content fingerprint and the world checksum.
constexpr u64 fnv1a(std::string_view bytes) {
    u64 hash = 0xCBF29CE484222325;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<u8>(byte)) * 0x100000001B3;
    }
    return hash;
}

} // namespace sim
