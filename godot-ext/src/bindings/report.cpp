/*
 * Sends an error to the engine's printer when the table has one, and to standard error otherwise.
 * `report_error` prepares the text, and `print` resolves the location and picks the output.
 */
#include "bindings/report.hpp"

#include "bindings/engine.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>

namespace quorvel::bindings {

namespace {

/// Only where the engine cannot print it: the engine writes its error output to standard error
/// itself, and a second copy would show every error twice.
void print_to_standard_error(const char* message, const char* function, const char* file,
                             int line) noexcept {
    std::fputs("ERROR: ", stderr);
    std::fputs(message, stderr);
    std::fputs("\n", stderr);
    // Zero is what `print` passes when no location was given, so the second line is left out.
    if (line > 0) {
        std::fputs("   at: ", stderr);
        std::fputs(function, stderr);
        std::fputs(" (", stderr);
        std::fputs(file, stderr);
        std::fputs(":", stderr);
        std::array<char, 16> digits{};
        // `to_chars` writes no terminator. The last byte is kept out of its range, so the zero
        // fill always ends the text.
        std::to_chars(digits.data(), digits.data() + digits.size() - 1, line);
        std::fputs(digits.data(), stderr);
        std::fputs(")\n", stderr);
    }
}

void print(const char* message, const std::source_location* where) noexcept {
    const char* function = where != nullptr ? where->function_name() : "";
    const char* file = where != nullptr ? where->file_name() : "";
    const auto line = where != nullptr ? static_cast<int>(where->line()) : 0;
    if (engine().print_error != nullptr) {
        engine().print_error(message, function, file, line, 0);
    } else {
        print_to_standard_error(message, function, file, line);
    }
}

} // namespace

void report_error(std::string_view message, const std::source_location* where) noexcept {
    try {
        // A view need not end in NUL, hence the copy. Making it can throw, so the fallback is a
        // literal that needs no memory.
        const std::string text(message);
        print(text.c_str(), where);
    } catch (...) {
        print("out of memory while reporting an error", where);
    }
}

} // namespace quorvel::bindings
