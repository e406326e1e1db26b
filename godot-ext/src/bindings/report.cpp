#include "bindings/report.hpp"

#include "bindings/engine.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>

namespace quorvel::bindings {

namespace {

void print(const char* message, const std::source_location* where) noexcept {
    const char* function = where != nullptr ? where->function_name() : "";
    const char* file = where != nullptr ? where->file_name() : "";
    const auto line = where != nullptr ? static_cast<int>(where->line()) : 0;
    std::fputs("ERROR: ", stderr);
    std::fputs(message, stderr);
    std::fputs("\n", stderr);
    if (where != nullptr) {
        std::fputs("   at: ", stderr);
        std::fputs(function, stderr);
        std::fputs(" (", stderr);
        std::fputs(file, stderr);
        std::fputs(":", stderr);
        std::array<char, 16> digits{};
        std::to_chars(digits.data(), digits.data() + digits.size() - 1, line);
        std::fputs(digits.data(), stderr);
        std::fputs(")\n", stderr);
    }
    if (engine().print_error != nullptr) {
        engine().print_error(message, function, file, line, 0);
    }
}

} // namespace

void report_error(std::string_view message, const std::source_location* where) noexcept {
    try {
        const std::string text(message);
        print(text.c_str(), where);
    } catch (...) {
        print("out of memory while reporting an error", where);
    }
}

} // namespace quorvel::bindings
