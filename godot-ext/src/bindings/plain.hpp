#pragma once

// The engine's value types that own no memory: they cross the interface byte for byte.

#include <cstdint>

namespace quorvel::bindings {

struct Vector2 {
    float x = 0;
    float y = 0;

    friend bool operator==(Vector2, Vector2) = default;
};

struct Vector2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(Vector2i, Vector2i) = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(Vector3, Vector3) = default;
};

/// Channels from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    friend bool operator==(Color, Color) = default;
};

static_assert(sizeof(Vector2) == 8 && sizeof(Vector2i) == 8 && sizeof(Vector3) == 12 &&
              sizeof(Color) == 16);

} // namespace quorvel::bindings
