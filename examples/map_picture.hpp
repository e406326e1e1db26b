#pragma once

#include "host/value.hpp"

#include <string>

/// Draws each map cell in its province's colour, with a darker line where provinces meet, and
/// writes the picture as a PNG file. Throws `std::runtime_error` when the file cannot be written.
void write_political_map(const host::Image& provinces, const host::Image& colors,
                         const std::string& path);
